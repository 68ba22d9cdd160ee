// Copyright ZEV. All Rights Reserved.

#pragma once

// Small values of every message type with every container filled, so that the seeds reach each
// reader. Small on purpose: the fuzzer grows them.

#include "WeftaTypes.h"

namespace ZevWeftaFuzz
{
using namespace ZevWeftaCore;

/** One surface with a triangle in two groups, two joints with skin, a material with channels and fur maps, two images. */
SurfaceMesh MakeSampleSurfaceMesh();
MeshAnimation MakeSampleMeshAnimation();
JointAnimation MakeSampleJointAnimation();
SceneStatus MakeSampleSceneStatus();
USDWeftaOptions MakeSampleUsdOptions();
} // namespace ZevWeftaFuzz
