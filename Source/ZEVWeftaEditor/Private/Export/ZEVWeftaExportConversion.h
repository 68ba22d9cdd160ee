// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaMeshTypes.h"

#include <string>
#include <vector>

class FReferenceSkeleton;

/** Pieces shared by the conversions of engine data into the link's messages. */
namespace UE::ZEVWeftaEditor::Export
{
/** A bone name as the design application reads it: every character above 127 becomes '?'. */
std::string ToAnsiName(const FString& Name);

/** An engine transform narrowed to single precision and converted for the link. */
ZevWeftaCore::Transform ToLinkTransform(const FTransform& Transform);

/** Appends one joint per raw bone of RefSkeleton, in bone order, posed in its raw reference pose. */
void AppendJoints(const FReferenceSkeleton& RefSkeleton, std::vector<ZevWeftaCore::Joint>& OutJoints);
} // namespace UE::ZEVWeftaEditor::Export
