// Copyright ZEV. All Rights Reserved.

#pragma once

#include <string>

#include "WeftaTypes.h"

// One-line summaries of what travels over the link, for the peer's log.

std::string DescribeObject(const ZevWeftaCore::ObjectTypeInfo& Info);
std::string DescribePacking(const ZevWeftaCore::PackingOptions& Packing);
std::string DescribeMesh(const ZevWeftaCore::SurfaceMesh& Mesh);
/** The fingerprint of the animation's poses, 16 hexadecimal digits. */
std::string DescribeChecksum(const ZevWeftaCore::JointAnimation& Animation);
std::string DescribeJointAnimation(
	const ZevWeftaCore::ObjectTypeInfo& Info, const ZevWeftaCore::JointAnimation& Animation);
std::string DescribeStatus(const ZevWeftaCore::SceneStatus& Status);
std::string DescribePath(const std::wstring& Path);
