// Copyright ZEV. All Rights Reserved.

#include "SavedAssetDescription.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/SubsurfaceProfile.h"
#include "Engine/Texture2D.h"
#include "GroomAsset.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "PhysicsEngine/BodySetup.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshModel.h"
#include "StaticMeshResources.h"
#include "Templates/Casts.h"

namespace ZEVWeftaEditorTests
{
namespace
{
/** FNV-1a over raw bytes: the saved data comes back bit for bit, so digests compare exactly. */
class FDigest
{
public:
	template <typename T>
	void Add(const T& Value)
	{
		// Value is hashed through its object representation, so the digest depends on its exact
		// bytes, including any padding inside T.
		const uint8* Bytes = reinterpret_cast<const uint8*>(&Value);
		for (size_t Index = 0; Index < sizeof(T); ++Index)
		{
			// Each byte is XORed into the state before the multiply, in the FNV-1a order. The
			// uint64 product wraps modulo 2^64.
			Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
		}
	}

	// The output always has sixteen zero-padded hex digits, so every digest has the same width in
	// a description line.
	FString ToString() const { return FString::Printf(TEXT("%016llx"), static_cast<unsigned long long>(Hash)); }

private:
	uint64 Hash = 14695981039346656037ull;
};

FString PathOf(const UObject* Object)
{
	// A null reference is written as "null", so a lost reference still shows up as a difference in
	// the text.
	return Object ? Object->GetPathName() : FString(TEXT("null"));
}

FString DescribeMaterial(const UMaterialInterface& Material)
{
	// Every material gets its subsurface profile path. Instances also add their parent, blend mode
	// and each parameter override in stored order, so reordered overrides give a different text.
	FString Text = FString::Printf(TEXT(" profile=%s"), *PathOf(Material.GetSubsurfaceProfile_Internal()));
	if (const UMaterialInstance* Instance = Cast<UMaterialInstance>(&Material))
	{
		Text += FString::Printf(TEXT(" parent=%s blend=%d"), *PathOf(Instance->Parent), Instance->GetBlendMode());
		for (const FScalarParameterValue& Entry : Instance->ScalarParameterValues)
		{
			Text += FString::Printf(TEXT(" %s=%.6f"), *Entry.ParameterInfo.Name.ToString(), Entry.ParameterValue);
		}
		for (const FVectorParameterValue& Entry : Instance->VectorParameterValues)
		{
			Text +=
				FString::Printf(TEXT(" %s=%s"), *Entry.ParameterInfo.Name.ToString(), *Entry.ParameterValue.ToString());
		}
		for (const FTextureParameterValue& Entry : Instance->TextureParameterValues)
		{
			Text +=
				FString::Printf(TEXT(" %s=%s"), *Entry.ParameterInfo.Name.ToString(), *PathOf(Entry.ParameterValue));
		}
	}
	return Text;
}

FString DescribeStaticMesh(const UStaticMesh& Mesh)
{
	// The lightmap resolution and coordinate index, whether a body setup exists, and the LOD count
	// come first, followed by one entry per material slot.
	FString Text = FString::Printf(TEXT(" lightmap=%d/%d body=%s lods=%d"), Mesh.GetLightMapResolution(),
		Mesh.GetLightMapCoordinateIndex(), Mesh.GetBodySetup() ? TEXT("yes") : TEXT("no"), Mesh.GetNumLODs());
	for (const FStaticMaterial& Slot : Mesh.GetStaticMaterials())
	{
		Text += TEXT(" slot=") + PathOf(Slot.MaterialInterface);
	}
	if (Mesh.GetNumLODs() > 0)
	{
		// Only the render data of LOD 0 is described, and its digest covers the vertex positions
		// in buffer order.
		const FStaticMeshLODResources& LOD = Mesh.GetRenderData()->LODResources[0];
		FDigest Digest;
		for (int32 Vertex = 0; Vertex < LOD.GetNumVertices(); ++Vertex)
		{
			Digest.Add(LOD.VertexBuffers.PositionVertexBuffer.VertexPosition(static_cast<uint32>(Vertex)));
		}
		for (const FStaticMeshSection& Section : LOD.Sections)
		{
			Text += FString::Printf(TEXT(" section=%d:%u"), Section.MaterialIndex, Section.NumTriangles);
		}
		Text += FString::Printf(TEXT(" vertices=%d triangles=%d positions=%s bounds=%s"), LOD.GetNumVertices(),
			LOD.GetNumTriangles(), *Digest.ToString(), *Mesh.GetBoundingBox().ToString());
	}
	return Text;
}

FString DescribeBones(const FReferenceSkeleton& Bones)
{
	FDigest Poses;
	FString Names;
	for (int32 Bone = 0; Bone < Bones.GetNum(); ++Bone)
	{
		// Each bone is written as name<parent index, so a rename or a reparent changes the text.
		// The reference pose translations and rotations go into a single digest.
		Names += FString::Printf(
			TEXT("%s<%d,"), *Bones.GetRefBoneInfo()[Bone].Name.ToString(), Bones.GetRefBoneInfo()[Bone].ParentIndex);
		Poses.Add(Bones.GetRefBonePose()[Bone].GetTranslation());
		Poses.Add(Bones.GetRefBonePose()[Bone].GetRotation());
	}
	return FString::Printf(TEXT(" bones=%s poses=%s"), *Names, *Poses.ToString());
}

FString DescribeSkeletalMesh(const USkeletalMesh& Mesh)
{
	FString Text = TEXT(" skeleton=") + PathOf(Mesh.GetSkeleton()) + DescribeBones(Mesh.GetRefSkeleton());
	for (const FSkeletalMaterial& Slot : Mesh.GetMaterials())
	{
		Text += TEXT(" slot=") + PathOf(Slot.MaterialInterface);
	}
	FDigest Vertices;
	// One digest runs over every LOD of the imported model. Section by section it covers each soft
	// vertex's position and its whole InfluenceWeights array, then the LOD's index buffer.
	for (const FSkeletalMeshLODModel& LOD : Mesh.GetImportedModel()->LODModels)
	{
		for (const FSkelMeshSection& Section : LOD.Sections)
		{
			Text += FString::Printf(TEXT(" section=%d:%u"), Section.MaterialIndex, Section.NumTriangles);
			for (const FSoftSkinVertex& Vertex : Section.SoftVertices)
			{
				Vertices.Add(Vertex.Position);
				Vertices.Add(Vertex.InfluenceWeights);
			}
		}
		for (const uint32 Index : LOD.IndexBuffer)
		{
			Vertices.Add(Index);
		}
	}
	// Only the number of inverse reference matrices is written, not their values.
	Text += FString::Printf(TEXT(" inverse=%d vertices=%s"), Mesh.GetRefBasesInvMatrix().Num(), *Vertices.ToString());
	return Text;
}

FString DescribeTexture(UTexture2D& Texture)
{
	FTextureSource& Source = Texture.Source;
	FDigest Pixels;
	for (int32 Mip = 0; Mip < Source.GetNumMips(); ++Mip)
	{
		// Each mip of the source is read from block 0, layer 0, locked read-only and unlocked
		// after its CalcMipSize bytes are hashed.
		const uint8* Bytes = Source.LockMipReadOnly(0, 0, Mip);
		for (int64 Index = 0; Index < Source.CalcMipSize(Mip); ++Index)
		{
			Pixels.Add(Bytes[Index]);
		}
		Source.UnlockMip(0, 0, Mip);
	}
	// Format, compression and LOD group are written as their numeric enum values.
	return FString::Printf(TEXT(" size=%dx%d mips=%d format=%d srgb=%d compression=%d group=%d pixels=%s"),
		Source.GetSizeX(), Source.GetSizeY(), Source.GetNumMips(), static_cast<int32>(Source.GetFormat()),
		Texture.SRGB ? 1 : 0, static_cast<int32>(Texture.CompressionSettings), static_cast<int32>(Texture.LODGroup),
		*Pixels.ToString());
}
} // namespace

FString DescribeSavedAsset(UObject* Asset)
{
	if (Asset == nullptr)
	{
		return TEXT("null");
	}
	// The first cast that succeeds picks the describer, in the order below. A class not listed
	// gets only its class, path and flag text.
	FString Text = Asset->GetClass()->GetName() + TEXT(" ") + Asset->GetPathName();
	// Both flags are needed for " public standalone"; lacking either one gives " not an asset".
	Text += Asset->HasAllFlags(RF_Public | RF_Standalone) ? TEXT(" public standalone") : TEXT(" not an asset");
	if (const UMaterialInterface* Material = Cast<UMaterialInterface>(Asset))
	{
		Text += DescribeMaterial(*Material);
	}
	else if (const UStaticMesh* StaticMesh = Cast<UStaticMesh>(Asset))
	{
		Text += DescribeStaticMesh(*StaticMesh);
	}
	else if (const USkeletalMesh* SkeletalMesh = Cast<USkeletalMesh>(Asset))
	{
		Text += DescribeSkeletalMesh(*SkeletalMesh);
	}
	else if (USkeleton* Skeleton = Cast<USkeleton>(Asset))
	{
		// A skeleton is described by its preview mesh path and the same bone text used for a
		// skeletal mesh.
		Text += TEXT(" preview=") + PathOf(Skeleton->GetPreviewMesh(false)) +
			DescribeBones(Skeleton->GetReferenceSkeleton());
	}
	else if (UTexture2D* Texture = Cast<UTexture2D>(Asset))
	{
		Text += DescribeTexture(*Texture);
	}
	else if (const USubsurfaceProfile* Profile = Cast<USubsurfaceProfile>(Asset))
	{
		const FSubsurfaceProfileStruct& Settings = Profile->Settings;
		Text += FString::Printf(TEXT(" albedo=%s path=%s distance=%.6f scale=%.6f mix=%.6f"),
			*Settings.SurfaceAlbedo.ToString(), *Settings.MeanFreePathColor.ToString(), Settings.MeanFreePathDistance,
			Settings.WorldUnitScale, Settings.LobeMix);
	}
	else if (const UGroomAsset* Groom = Cast<UGroomAsset>(Asset))
	{
		// Each hair group adds its id, its curve and point counts, and a digest of point positions
		// followed by per-curve point counts. Each material slot name then follows with its
		// material path.
		Text += FString::Printf(TEXT(" groups=%d"), Groom->GetNumHairGroups());
		for (const FHairDescriptionGroup& Group : Groom->GetHairDescriptionGroupsRef().HairGroups)
		{
			FDigest Strands;
			for (const FVector3f& Position : Group.Strands.StrandsPoints.PointsPosition)
			{
				Strands.Add(Position);
			}
			for (const int32 Count : Group.Strands.StrandsCurves.CurvesCount)
			{
				Strands.Add(Count);
			}
			Text += FString::Printf(TEXT(" strands=%d:%d:%d:%s"), Group.GroupID, Group.Strands.GetNumCurves(),
				Group.Strands.GetNumPoints(), *Strands.ToString());
		}
		for (const FHairGroupsMaterial& Entry : Groom->GetHairGroupsMaterials())
		{
			Text += FString::Printf(TEXT(" hair=%s:%s"), *Entry.SlotName.ToString(), *PathOf(Entry.Material));
		}
	}
	return Text;
}
} // namespace ZEVWeftaEditorTests
