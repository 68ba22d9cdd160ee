// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaMeshTypes.h"
#include "WeftaSampleScene.h"

#include <vector>

#include "DynamicMeshTestUtils.h"
#include "FurMaterialTestUtils.h"

namespace ZEVWeftaEditorTests
{
/** A fur material whose strands would need more vertices than a groom holds. */
inline ZevWeftaCore::Material MakeOverLimitFurMaterial(int32 Id, const char* Name)
{
	ZevWeftaCore::Material Result = MakeFurMaterial(Id, Name, 0.9f);
	Result.Fur.Segments = 1.0e9f;
	return Result;
}

/** Frames of the mesh at the given times, each lifting every vertex by its frame number along Z. */
inline ZevWeftaCore::MeshAnimation MakeLiftAnimation(const ZevWeftaCore::SurfaceMesh& Mesh, std::vector<double> Times)
{
	ZevWeftaCore::MeshAnimation Anim;
	Anim.Mesh = Mesh;
	for (size_t Frame = 0; Frame < Times.size(); ++Frame)
	{
		ZevWeftaCore::MeshFrame& Out = Anim.Frames.emplace_back();
		Out.Time = Times[Frame];
		for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
		{
			for (size_t Vertex = 0; Vertex < Surface.Positions.size(); ++Vertex)
			{
				ZevWeftaCore::Vec3 Position = Surface.Positions[Vertex];
				Position.Z += (float)Frame;
				Out.Positions.push_back(Position);
				Out.Normals.push_back(Surface.Normals[Vertex]);
			}
		}
	}
	return Anim;
}

/** A 2 x 2 picture of 8-bit RGBA pixels. */
inline ZevWeftaCore::Image MakeSmallImage()
{
	ZevWeftaCore::Image Img;
	Img.Format = ZevWeftaCore::ImagePixelFormat::Rgba8;
	Img.Width = Img.Height = 2.0f;
	Img.Pixels.assign(16, 200);
	return Img;
}

/**
 * A garment of two strip surfaces: cotton (id 2) with its base colour from image 3 on the first,
 * and the given fur materials (from id 5 on) on the second surface's triangles in turn.
 */
inline ZevWeftaCore::SurfaceMesh MakeFurGarment(std::vector<ZevWeftaCore::Material> FurMaterials)
{
	ZevWeftaCore::SurfaceMesh Mesh;
	Mesh.Images[3] = MakeSmallImage();
	Mesh.Materials[2] = MakeMeshMaterial(2, "Cotton");
	Mesh.Materials[2].Channels[ZevWeftaCore::MaterialChannel::BaseColor].ImageKey = 3;
	Mesh.Surfaces.push_back(MakeStripSurface(12, 0));
	Mesh.Surfaces[0].Groups = {MakeGroup(2, StripTriangles(10))};
	Mesh.Surfaces.push_back(MakeStripSurface(12, 12));
	int32 Id = 5;
	for (ZevWeftaCore::Material& Fur : FurMaterials)
	{
		Fur.Id = Id;
		Mesh.Materials[Id] = Fur;
		Mesh.Surfaces[1].Groups.push_back(MakeGroup(Id, StripTriangles(8)));
		++Id;
	}
	return Mesh;
}
} // namespace ZEVWeftaEditorTests
