// Copyright ZEV. All Rights Reserved.

#include "FuzzSamples.h"

namespace ZevWeftaFuzz
{
namespace
{
// Translation (Offset, Offset + 1, Offset + 2) with unit scale and the identity quaternion; for
// example, Offset 0.5 gives (0.5, 1.5, 2.5).
Transform MakeTransform(float Offset)
{
	return Transform{{Offset, Offset + 1.0f, Offset + 2.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

// One triangle with one position, normal, tangent and UV per corner, and two groups over the same
// three indices, the second in reverse order.
Surface MakeSurface()
{
	Surface Result;
	Result.Name = "Body";
	Result.Kind = static_cast<SurfaceKind>(5);
	Result.Transparency = TransparencyType::Translucent;
	Result.BaseVertexIndex = 0;
	Result.Positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
	Result.Normals = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
	Result.Tangents = {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
	Result.UVs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
	// The first group's last container is empty and the second's holds one element, so the seeds
	// encode both an empty and a filled list.
	Result.Groups = {{1, {0, 1, 2}, {}}, {2, {2, 1, 0}, {0}}};
	return Result;
}

// Only a Leather material sets bSubstance and gets a Substance file and preset; any other type
// gets empty strings there.
Material MakeMaterial(int32_t Id, MaterialType Type)
{
	Material Result;
	Result.Id = Id;
	Result.Name = "Fabric";
	Result.Type = Type;
	Result.bOverrideBlendMode = true;
	Result.bSubstance = Type == MaterialType::Leather;
	Result.SubstanceFilePath = Result.bSubstance ? "leather.sbsar" : "";
	Result.SubstancePreset = Result.bSubstance ? "<preset/>" : "";
	Result.SubstanceUVTransform = MakeTransform(0.5f);

	MaterialChannelData BaseColor;
	// Key 7 is one of the two images MakeSampleSurfaceMesh adds, so the channel refers to an image
	// the mesh carries.
	BaseColor.ImageKey = 7;
	BaseColor.Colors[0] = {0.8f, 0.2f, 0.1f, 1.0f};
	BaseColor.UVTransform = MakeTransform(0.0f);
	Result.Channels[MaterialChannel::BaseColor] = BaseColor;
	MaterialChannelData Roughness;
	// -1 names none of the sample images, which are keyed 7 and 8.
	Roughness.ImageKey = -1;
	Roughness.Values[0] = 1.0f;
	Roughness.Values[1] = 0.5f;
	Result.Channels[MaterialChannel::Roughness] = Roughness;

	// The fur colour map uses key 8 and the curl map reuses 7, so two maps share one image.
	Result.Fur.ColorMap.ImageKey = 8;
	Result.Fur.Length = 2.0f;
	Result.Fur.Density = 50.0f;
	Result.Fur.Segments = 4.0f;
	Result.Fur.Interpolation = true;
	Result.Fur.CurlMap.ImageKey = 7;
	Result.GemAbbe = 1.5f;
	Result.ColorMult = 2.0f;
	return Result;
}

// A 2 x 1 image: Rgba16 takes 8 bytes per pixel and the other formats 4, so Pixels holds 16 or 8
// bytes, each set to Fill.
Image MakeImage(ImagePixelFormat Format, uint8_t Fill)
{
	const std::size_t BytesPerPixel = Format == ImagePixelFormat::Rgba16 ? 8 : 4;
	Image Result;
	Result.Format = Format;
	Result.Width = 2.0f;
	Result.Height = 1.0f;
	Result.Pixels.assign(2 * BytesPerPixel, Fill);
	return Result;
}

std::vector<Joint> MakeJoints(float Offset)
{
	// The joints' poses start at Offset and Offset + 1. MakeJoints(0) and MakeJoints(1) therefore
	// differ: the first joint's translation is (0, 1, 2) in one and (1, 2, 3) in the other.
	return {{-1, MakeTransform(Offset), "root"}, {0, MakeTransform(Offset + 1.0f), "spine"}};
}
} // namespace

SurfaceMesh MakeSampleSurfaceMesh()
{
	SurfaceMesh Mesh;
	Mesh.Surfaces = {MakeSurface()};
	Mesh.Joints = MakeJoints(0.0f);
	// One influence list per position of the single surface (three positions). The weights in each
	// list sum to 1, and the middle position is split 0.5 / 0.5.
	Mesh.SkinInfluences = {{{0, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}, {{1, 1.0f}}};
	// Keys 1 and 2 are the numbers that lead the surface's two groups. There is one Fur and one
	// Leather material, so both the Substance and the non-Substance strings get encoded.
	Mesh.Materials[1] = MakeMaterial(1, MaterialType::Fur);
	Mesh.Materials[2] = MakeMaterial(2, MaterialType::Leather);
	// One image of each pixel format, keyed as the materials' channels and fur maps refer to them.
	Mesh.Images[7] = MakeImage(ImagePixelFormat::Rgba8, 0x80);
	Mesh.Images[8] = MakeImage(ImagePixelFormat::Rgba16, 0xff);
	return Mesh;
}

MeshAnimation MakeSampleMeshAnimation()
{
	MeshAnimation Animation;
	Animation.Mesh = MakeSampleSurfaceMesh();
	const Surface& Body = Animation.Mesh.Surfaces.front();
	// Two frames 1/30 s apart. The second frame leaves its tangents empty, so the frame reader
	// sees both a filled and an empty tangent list.
	Animation.Frames = {
		{Body.Positions, Body.Normals, Body.Tangents, 0.0}, {Body.Positions, Body.Normals, {}, 1.0 / 30.0}};
	return Animation;
}

JointAnimation MakeSampleJointAnimation()
{
	JointAnimation Animation;
	Animation.Mesh = MakeSampleSurfaceMesh();
	// Two frames whose joint poses differ by one unit of translation.
	Animation.Frames = {{MakeJoints(0.0f), 0.0}, {MakeJoints(1.0f), 1.0 / 30.0}};
	Animation.bFromMetahuman = true;
	return Animation;
}

SceneStatus MakeSampleSceneStatus()
{
	return SceneStatus{true, false, true, true, true, 120};
}

USDWeftaOptions MakeSampleUsdOptions()
{
	USDWeftaOptions Options;
	Options.MeshPath = "/Garments/Mesh";
	Options.Mode = static_cast<USDWeftaMode>(3);
	Options.bFlag9 = true;
	return Options;
}
} // namespace ZevWeftaFuzz
