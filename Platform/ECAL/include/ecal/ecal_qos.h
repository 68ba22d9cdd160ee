#pragma once

#include <cstdint>

namespace eCAL
{
namespace QOS
{
enum eQOSPolicy_HistoryKind
{
	keep_last_history_qos = 0, // keep the last history_kind_depth samples
	keep_all_history_qos = 1,  // keep every sample until it is delivered
};

enum eQOSPolicy_Reliability
{
	best_effort_reliability_qos = 0,
	reliable_reliability_qos = 1,
};

struct SWriterQOS
{
	eQOSPolicy_HistoryKind history_kind = keep_last_history_qos;
	int32_t history_kind_depth = 8;
	eQOSPolicy_Reliability reliability = reliable_reliability_qos;
};

struct SReaderQOS
{
	eQOSPolicy_HistoryKind history_kind = keep_last_history_qos;
	int32_t history_kind_depth = 8;
	eQOSPolicy_Reliability reliability = best_effort_reliability_qos;
};
} // namespace QOS
} // namespace eCAL
