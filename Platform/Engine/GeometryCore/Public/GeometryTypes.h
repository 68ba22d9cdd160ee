#pragma once

#include "CoreMinimal.h"

namespace UE::Geometry
{
// Outcome of a mesh edit. Only the results this stand-in's edits give are listed.
enum class EMeshResult
{
	Ok = 0,
	Failed_NotAVertex,
	Failed_NotATriangle,
	Failed_InvalidNeighbourhood,
	Failed_WouldCreateNonmanifoldEdge,
	Failed_TriangleAlreadyExists
};
}
