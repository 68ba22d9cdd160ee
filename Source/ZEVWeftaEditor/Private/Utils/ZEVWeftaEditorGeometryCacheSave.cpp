// Copyright ZEV. All Rights Reserved.

// Saving a received mesh animation as a geometry cache asset with everything it draws with.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Engine/Texture2D.h"
#include "GeometryCache.h"
#include "GeometryCacheCodecV1.h"
#include "GeometryCacheMeshData.h"
#include "GeometryCacheTrackStreamable.h"
#include "GroomAsset.h"
#include "Materials/MaterialInterface.h"
#include "Misc/SlowTask.h"
#include "UObject/Package.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

namespace
{
using namespace UE::ZEVWeftaEditor;

/** The largest step between two positions the cache tells apart, in centimetres. */
constexpr float VertexPrecision = 0.01f;
/** Bits per texture coordinate component. */
constexpr int32 UVBits = 16;

/** Advances the request's progress notification by one step under Text, its total unchanged. */
void AdvanceProgress(const TCHAR* Text)
{
	SetProgressNotification(FText::FromString(Text), GetProgressNotificationCompleted() + 1, -1);
}

/**
 * Codes one sample per frame into the track from the base mesh's shared MeshData, under a slow task
 * of one unit a frame. A frame that does not hold one position and one normal per vertex of the base
 * mesh, or whose time is not after the previous sample's, is left out with a line in the log. The
 * time of the last sample coded, or nothing without one.
 */
TOptional<float> CodeFrames(UGeometryCacheTrackStreamable& Track, const ZevWeftaCore::MeshAnimation& Anim,
	FGeometryCacheMeshData& MeshData, const FString& Name)
{
	FSlowTask SlowTask((float)Anim.Frames.size(), FText::FromString(TEXT("Creating GeometryCache")), true, *GWarn);
	SlowTask.Initialize();
	GeometryCache::FZEVFrameSampleWriter Writer(MeshData);

	TOptional<float> LastTime;
	for (size_t FrameIndex = 0; FrameIndex < Anim.Frames.size(); ++FrameIndex)
	{
		SlowTask.MakeDialog(false, false);
		SlowTask.EnterProgressFrame(1.0f, FText::GetEmpty());

		const ZevWeftaCore::MeshFrame& Frame = Anim.Frames[FrameIndex];
		const float Time = (float)Frame.Time;
		if (LastTime && !(Time > LastTime.GetValue()))
		{
			UE_LOG(LogTemp, Warning, TEXT("Geometry cache %s: frame %d left out, its time %g is not after %g."), *Name,
				(int32)FrameIndex, Time, LastTime.GetValue());
			continue;
		}
		if (!Writer.Write(Frame, MeshData))
		{
			UE_LOG(LogTemp, Warning,
				TEXT("Geometry cache %s: frame %d left out, it has %d positions and %d normals for %d vertices."),
				*Name, (int32)FrameIndex, (int32)Frame.Positions.size(), (int32)Frame.Normals.size(),
				Writer.GetNumVertices());
			continue;
		}
		Track.AddMeshSample(MeshData, Time, true);
		LastTime = Time;
	}
	SlowTask.Destroy();
	return LastTime;
}
} // namespace

void ZEVEditorUtils::SaveAsGeometryCache(FString PackagePath, FString Name, const ZevWeftaCore::MeshAnimation& Anim)
{
	const ZevWeftaCore::SurfaceMesh& Mesh = Anim.Mesh;
	AdvanceProgress(TEXT("Creating Meshes"));
	UGeometryCache* Cache =
		AssetCreation::CreateOrReplaceAsset<UGeometryCache>(PackagePath, Name, RF_Public | RF_Standalone);
	if (!Cache)
	{
		UE_LOG(LogTemp, Warning,
			TEXT("Geometry cache %s/%s not saved: another asset that is still in use holds the name."), *PackagePath,
			*Name);
		return;
	}

	UGeometryCacheCodecV1* Codec = NewObject<UGeometryCacheCodecV1>(Cache, TEXT("Flattened_Codec"), RF_Public);
	Codec->InitializeEncoder(VertexPrecision, UVBits);
	UGeometryCacheTrackStreamable* Track =
		NewObject<UGeometryCacheTrackStreamable>(Cache, TEXT("Flattened_Track"), RF_Public);
	Track->BeginCoding(Codec, true, false, false);

	AdvanceProgress(TEXT("Creating Textures"));
	// Textures go beside an outer in P/N, so that they all land in the folder P/N.
	UPackage* TextureOuter = CreatePackage(*FString::Printf(TEXT("%s/%s/%s"), *PackagePath, *Name, *Name));
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures = CreateTextureSet(Mesh, Name, TextureOuter);

	AdvanceProgress(TEXT("Creating Materials"));
	TMap<int32, ZevWeftaCore::FurSettings> FurSettingsByMaterial;
	TArray<FString> FurMaterialNames;
	FZEVMeshMaterials::FindFurMaterials(Mesh, FurSettingsByMaterial, FurMaterialNames);
	Cache->Materials.Reset();
	for (UMaterialInterface* Material : GeometryCache::SaveMaterials(Mesh, PackagePath, Name, Textures))
	{
		Cache->Materials.Add(Material);
	}

	FGeometryCacheMeshData MeshData;
	GenerateMeshDataFromMeshSequence(Mesh, MeshData);
	const TOptional<float> LastTime = CodeFrames(*Track, Anim, MeshData, Name);

	Track->SetMatrixSamples({FMatrix::Identity, FMatrix::Identity}, {0.0f, FMath::Max(LastTime.Get(0.0f), 0.0f)});
	Track->EndCoding();
	Cache->AddTrack(Track);
	Cache->SetFrameStartEnd(0, FMath::Max((int32)Anim.Frames.size() - 1, 0));
	Cache->MarkPackageDirty();
	Cache->PostEditChange();
	FAssetRegistryModule::AssetCreated(Cache);

	const TArray<GeometryCache::FZEVKeyedGroom> Grooms = GeometryCache::BuildGeometryCacheFur(
		PackagePath, Name, Cache, FurSettingsByMaterial, FurMaterialNames, Mesh.Images);
	GeometryCache::DressSavedGrooms(PackagePath, Name, Grooms, FurSettingsByMaterial);
	for (int32 GroomIndex = 0; GroomIndex < Grooms.Num(); ++GroomIndex)
	{
		GeometryCache::CreateGroomBinding(
			PackagePath, Name + FString::FromInt(GroomIndex), Cache, Grooms[GroomIndex].Groom);
	}
}
