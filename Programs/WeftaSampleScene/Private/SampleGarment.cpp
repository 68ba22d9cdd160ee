// Copyright ZEV. All Rights Reserved.

#include <cmath>

#include "SampleMaterials.h"
#include "SampleMath.h"
#include "SampleMeshBuilder.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
namespace
{
constexpr float Degrees = Pi / 180.0f;

/**
 * Appends part of a tube: the circle of the given radius around Base, swept along Axis, from
 * angle From to angle To (radians, measured from a side vector towards the second side vector
 * that together with Axis forms a right-handed frame), facing outwards.
 */
void AppendTube(Surface& Target, SurfaceGroup& Group, const Vec3& Base, const Vec3& Axis, float Radius, float From,
	float To, int32_t Columns, int32_t Rows)
{
	const Vec3 Direction = Normalize(Axis);
	const Vec3 Helper = std::abs(Direction.Z) < 0.9f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{0.0f, 1.0f, 0.0f};
	const Vec3 SideA = Normalize(Cross(Helper, Direction));
	const Vec3 SideB = Cross(Direction, SideA);
	AppendPatch(Target, Group, Columns, Rows, [&](float U, float V) {
		const float Angle = From + (To - From) * U;
		const Vec3 Normal = SideA * std::cos(Angle) + SideB * std::sin(Angle);
		return FPatchPoint{Base + Axis * V + Normal * Radius, Normal};
	});
}

SurfaceGroup MakeGroup(int32_t MaterialId)
{
	SurfaceGroup Group;
	Group.MaterialId = MaterialId;
	return Group;
}

int32_t NextBaseVertex(const SurfaceMesh& Mesh)
{
	int32_t Count = 0;
	for (const Surface& Existing : Mesh.Surfaces)
	{
		Count += static_cast<int32_t>(Existing.Positions.size());
	}
	return Count;
}
} // namespace

SurfaceMesh BuildSampleGarment(int32_t Scale)
{
	CheckSampleScale(Scale);
	const int32_t Rows = 8 * std::max(1, Scale);
	SurfaceMesh Mesh;

	// A shirt around the avatar's torso: the tube axis is Z, angle 0 faces forward (+X).
	const Vec3 Waist{0.0f, 0.0f, 85.0f};
	{
		Surface Front = MakeSurface("Body_Front", NextBaseVertex(Mesh));
		SurfaceGroup Cotton = MakeGroup(GarmentIds::Cotton);
		AppendTube(Front, Cotton, Waist, {0.0f, 0.0f, 55.0f}, 24.0f, -90.0f * Degrees, 90.0f * Degrees, 24, Rows * 2);
		Front.Groups.push_back(std::move(Cotton));
		Mesh.Surfaces.push_back(std::move(Front));
	}
	{
		// The back carries two materials: cotton below a leather yoke.
		Surface Back = MakeSurface("Body_Back", NextBaseVertex(Mesh));
		SurfaceGroup Cotton = MakeGroup(GarmentIds::Cotton);
		SurfaceGroup Leather = MakeGroup(GarmentIds::Leather);
		AppendTube(Back, Cotton, Waist, {0.0f, 0.0f, 40.0f}, 24.0f, 90.0f * Degrees, 270.0f * Degrees, 24, Rows * 2);
		AppendTube(Back, Leather, Waist + Vec3{0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 15.0f}, 24.0f, 90.0f * Degrees,
			270.0f * Degrees, 24, Rows);
		Back.Groups.push_back(std::move(Cotton));
		Back.Groups.push_back(std::move(Leather));
		Mesh.Surfaces.push_back(std::move(Back));
	}
	for (const float Side : {-1.0f, 1.0f})
	{
		Surface Sleeve = MakeSurface(Side < 0.0f ? "Sleeve_Left" : "Sleeve_Right", NextBaseVertex(Mesh));
		SurfaceGroup Satin = MakeGroup(GarmentIds::Satin);
		AppendTube(Sleeve, Satin, {0.0f, 22.0f * Side, 137.0f}, {0.0f, 30.0f * Side, 0.0f}, 7.5f, 0.0f,
			360.0f * Degrees, 16, Rows);
		Sleeve.Groups.push_back(std::move(Satin));
		Mesh.Surfaces.push_back(std::move(Sleeve));
	}
	{
		Surface Buttons = MakeSurface("Buttons", NextBaseVertex(Mesh));
		SurfaceGroup Brass = MakeGroup(GarmentIds::Brass);
		for (int32_t Button = 0; Button < 5; ++Button)
		{
			const float Height = 92.0f + 9.0f * float(Button);
			AppendSegmentBox(Buttons, Brass, {23.8f, 0.0f, Height}, {25.2f, 0.0f, Height}, 1.6f, 1, [](float) {});
		}
		Buttons.Groups.push_back(std::move(Brass));
		Mesh.Surfaces.push_back(std::move(Buttons));
	}
	{
		// A sheer overskirt, drawn with a translucent blend.
		Surface Veil = MakeSurface("Veil", NextBaseVertex(Mesh));
		Veil.Transparency = ZevWeftaCore::TransparencyType::Translucent;
		SurfaceGroup Organza = MakeGroup(GarmentIds::Organza);
		AppendTube(Veil, Organza, {0.0f, 0.0f, 65.0f}, {0.0f, 0.0f, 25.0f}, 27.0f, 0.0f, 360.0f * Degrees, 32, Rows);
		Veil.Groups.push_back(std::move(Organza));
		Mesh.Surfaces.push_back(std::move(Veil));
	}
	{
		Surface Collar = MakeSurface("Collar", NextBaseVertex(Mesh));
		SurfaceGroup Fur = MakeGroup(GarmentIds::Fur);
		AppendTube(Collar, Fur, {0.0f, 0.0f, 140.0f}, {0.0f, 0.0f, 6.0f}, 12.0f, 0.0f, 360.0f * Degrees, 24,
			std::max(2, Rows / 4));
		Collar.Groups.push_back(std::move(Fur));
		Mesh.Surfaces.push_back(std::move(Collar));
	}

	Mesh.Materials = BuildGarmentMaterials();
	Mesh.Images = BuildGarmentImages();
	return Mesh;
}
} // namespace ZevWeftaSample
