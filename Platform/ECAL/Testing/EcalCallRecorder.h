#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZevEcalTesting
{
struct FRecordedInitialize
{
	std::vector<std::string> Arguments;
	// Null when the caller gave no unit name.
	std::optional<std::string> UnitName;
	unsigned int Components = 0;
};

struct FRecordedQos
{
	int HistoryKind = 0;
	int HistoryDepth = 0;
	int Reliability = 0;

	bool operator==(const FRecordedQos&) const = default;
};

struct FRecordedLayerMode
{
	int Layer = 0;
	int Mode = 0;

	bool operator==(const FRecordedLayerMode&) const = default;
};

struct FRecordedEndpoint
{
	std::string Topic;
	FRecordedQos Qos;
	// The publisher's SetLayerMode calls, in order; empty for subscribers.
	std::vector<FRecordedLayerMode> LayerModes;
};

/**
 * Records what this process hands the middleware stand-in while the object lives: Initialize's
 * arguments, every Create with its quality of service, and publishers' layer modes. A test hook
 * of the stand-in (the real middleware has none). One recorder at a time.
 */
class FEcalCallRecorder
{
public:
	/** Loads the stand-in's library if needed; IsAttached tells whether that worked. */
	FEcalCallRecorder();
	~FEcalCallRecorder();

	FEcalCallRecorder(const FEcalCallRecorder&) = delete;
	FEcalCallRecorder& operator=(const FEcalCallRecorder&) = delete;

	bool IsAttached() const;

	std::vector<FRecordedInitialize> GetInitializeCalls() const;
	std::vector<FRecordedEndpoint> GetPublishers() const;
	std::vector<FRecordedEndpoint> GetSubscribers() const;

private:
	struct FState;
	std::unique_ptr<FState> State;
};
} // namespace ZevEcalTesting
