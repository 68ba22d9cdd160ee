// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "MeshDescription.h"

class UProceduralMeshComponent;

// The component's sections as a static mesh description: one polygon group per section, in section
// order, whose material slot name is its material's name ("NoMaterial" without one), each vertex of a section one vertex with one
// instance carrying its normal, tangent, bitangent sign, colour and as many UV channels as the
// sections use, and one triangle per three indices.
PROCEDURALMESHCOMPONENT_API FMeshDescription BuildMeshDescription(UProceduralMeshComponent* ProcMeshComp);
