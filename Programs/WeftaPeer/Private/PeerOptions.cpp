// Copyright ZEV. All Rights Reserved.

#include "PeerOptions.h"

#include <limits>

#include "WeftaCommandLine.h"
#include "WeftaSampleScene.h"

using namespace ZevWeftaSample;

namespace
{
std::string DescribeScale()
{
	const auto Vertices = [](WeftaObjectType ObjectType) {
		// For each type the text reads "<vertices at scale 1> + <vertices added per step> x (N -
		// 1) vertices", the same linear rule that CountSampleVertices follows.
		return std::to_string(CountSampleVertices(ObjectType, 1)) + " + " +
			std::to_string(GetSampleVerticesPerScale(ObjectType)) + " x (N - 1) vertices";
	};
	return "subdivide every surface of the scene N times as finely along its length: the garment then has " +
		Vertices(WeftaObjectType::Garment) + ", the avatar " + Vertices(WeftaObjectType::Avatar) +
		", and each animation " + std::to_string(AnimationFrameCount) + " frames of its mesh";
}
} // namespace

std::optional<int> ParsePeerOptions(
	int ArgumentCount, const char* const* Arguments, FPeerOptions& Options, std::ostream& Out, std::ostream& Errors)
{
	ZevWeftaPrograms::FProgramCommandLine CommandLine(
		"WeftaPeer", "Serves a built-in sample scene on the Wefta link, as the design application does.");
	// The command line fills a 64-bit whole number, so the scale is parsed into a local that
	// starts at the options' default.
	int64_t Scale = Options.Scale;
	CommandLine.AddTopic(Options.Topic);
	// The upper bound comes from the sample scene, so every scale accepted here keeps each mesh's
	// vertex count within a 32-bit number.
	CommandLine.AddWholeNumber("--scale", Scale, 1, GetMaxSampleScale(), "N", DescribeScale());
	CommandLine.AddWholeNumber("--max-requests", Options.MaxRequests, 1, std::numeric_limits<int64_t>::max(), "N",
		"stop after N requests; an Update counts once per object it asks for", "no limit");
	CommandLine.AddFlag("--quiet", Options.bQuiet, "log only errors");
	CommandLine.AddWholeNumber("--empty-garment-from", Options.EmptyGarmentFrom, 1, std::numeric_limits<int64_t>::max(),
		"N",
		"from the N-th request for the garment's surface mesh on, send the garment without surfaces (as when the "
		"design application's garments were all taken off)",
		"never");
	// The parsed scale is copied back into Options whatever Parse returns. Nothing returned means
	// the peer should start.
	const std::optional<int> ExitCode = CommandLine.Parse(ArgumentCount, Arguments, Out, Errors);
	// In range: the largest scale is a 32-bit number.
	Options.Scale = int32_t(Scale);
	return ExitCode;
}
