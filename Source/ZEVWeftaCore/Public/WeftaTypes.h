// Copyright ZEV. All Rights Reserved.

#pragma once

// The message model of the link: plain values, standard library only, that the core encodes
// and decodes. Field order is wire order; do not reorder fields.

#include <cstdint>

#include "WeftaEnums.h"
#include "WeftaMathTypes.h"
#include "WeftaMaterialTypes.h"
#include "WeftaMeshTypes.h"
#include "WeftaMessageTypes.h"

namespace ZevWeftaCore
{
/** Base topic of the link; each direction appends its suffix to it. */
inline constexpr const char* DefaultTopic = "Wefta";
/** Suffix of the topic the client publishes on (client to server). */
inline constexpr const char* ImportSuffix = "_Import";
/** Suffix of the topic the server publishes on (server to client). */
inline constexpr const char* ExportSuffix = "_Export";

/** Handle of a registered callback. Registration never hands out id 0, so a default handle refers to no callback. */
class DelegateHandle
{
public:
	DelegateHandle() = default;
	explicit DelegateHandle(uint64_t InId)
		: id(InId)
	{
	}

	uint64_t GetId() const { return id; }
	bool IsValid() const { return id != 0; }

	bool operator==(const DelegateHandle&) const = default;

private:
	uint64_t id = 0;
};
} // namespace ZevWeftaCore
