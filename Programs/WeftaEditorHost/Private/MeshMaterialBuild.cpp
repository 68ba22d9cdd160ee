// Copyright ZEV. All Rights Reserved.

#include "MeshMaterialBuild.h"

#include "EditorUtilsHostAccess.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <mutex>

using namespace ZevWeftaCore;

namespace
{
/** The template that stands in for a material type without a template of its own. */
const TCHAR* const DefaultTemplateName = TEXT("M_ZEV_Default");

/**
 * Keeps the log lines the texture builder writes about a mesh's textures while it is in scope: a
 * refused picture is reported there only, one line naming the texture and the reason. Other
 * threads may log at the same time, so the lines are guarded.
 */
class FTextureLogCapture : public FOutputDevice
{
public:
	explicit FTextureLogCapture(const FString& MeshName)
		: Prefix(FString::Printf(TEXT("Texture T_%s_"), *MeshName))
	{
		GLog->AddOutputDevice(this);
	}
	virtual ~FTextureLogCapture() override { GLog->RemoveOutputDevice(this); }

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		if (Category == FName(TEXT("LogTemp")) && Verbosity <= ELogVerbosity::Warning && FString(V).StartsWith(Prefix))
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Lines.Add(V);
		}
	}
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

	/** The builder's line about the texture of image Key, or an empty string when it wrote none. */
	FString FindLineAbout(int32 Key) const
	{
		const FString Subject = FString::Printf(TEXT("%s%d "), *Prefix, Key);
		std::lock_guard<std::mutex> Lock(Mutex);
		for (const FString& Line : Lines)
		{
			if (Line.StartsWith(Subject))
			{
				return Line;
			}
		}
		return FString();
	}

private:
	const FString Prefix;
	mutable std::mutex Mutex;
	TArray<FString> Lines;
};

/** The ids of the materials a translucent surface uses. */
TSet<int32> FindTranslucentMaterialIds(const SurfaceMesh& Mesh)
{
	TSet<int32> Ids;
	for (const Surface& Part : Mesh.Surfaces)
	{
		if (Part.Transparency == TransparencyType::Translucent)
		{
			for (const SurfaceGroup& Group : Part.Groups)
			{
				Ids.Add(Group.MaterialId);
			}
		}
	}
	return Ids;
}

void DescribeSkippedImages(const SurfaceMesh& Mesh, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures,
	const FTextureLogCapture& Log, FMeshMaterialBuild& Build)
{
	for (const auto& [Key, Img] : Mesh.Images)
	{
		const TObjectPtr<UTexture2D>* Texture = Textures.Find(uint32(Key));
		if (Texture != nullptr && *Texture != nullptr)
		{
			++Build.Textures;
			continue;
		}
		// The builder logs every picture it tries and refuses; one it does not try is empty by its rule.
		const FString Reason = Log.FindLineAbout(Key);
		if (Reason.IsEmpty())
		{
			Build.SkippedImages.Add(FString::Printf(
				TEXT("image %d skipped: empty (format %d, %g x %g)"), Key, int32(Img.Format), Img.Width, Img.Height));
		}
		else
		{
			Build.SkippedImages.Add(FString::Printf(TEXT("image %d skipped: refused layout (%s)"), Key, *Reason));
		}
	}
}

void DescribeMaterial(const Material& Mat, const UMaterialInterface* Made, FMeshMaterialBuild& Build)
{
	if (Made == nullptr)
	{
		Build.Fallbacks.Add(
			FString::Printf(TEXT("material %d '%s': nothing made"), Mat.Id, UTF8_TO_TCHAR(Mat.Name.c_str())));
		return;
	}
	if (Made->GetBlendMode() == BLEND_Translucent)
	{
		++Build.Translucent;
	}
	const UMaterialInstanceConstant* Instance = Cast<UMaterialInstanceConstant>(Made);
	if (Instance == nullptr)
	{
		// Only the Substance road makes a material that is no instance: the default material's copy.
		Build.Fallbacks.Add(FString::Printf(
			TEXT("material %d '%s': Substance -> %s"), Mat.Id, UTF8_TO_TCHAR(Mat.Name.c_str()), *Made->GetName()));
		return;
	}
	++Build.MaterialInstances;
	const FString Parent = Instance->Parent ? Instance->Parent->GetName() : FString(TEXT("no parent"));
	++Build.Templates.FindOrAdd(Parent);
	if (Parent == DefaultTemplateName)
	{
		Build.Fallbacks.Add(FString::Printf(TEXT("material %d '%s': no template for type %d -> %s"), Mat.Id,
			UTF8_TO_TCHAR(Mat.Name.c_str()), int32(Mat.Type), DefaultTemplateName));
	}
}
} // namespace

FString FMeshMaterialBuild::ToString() const
{
	TArray<FString> Names;
	Templates.GetKeys(Names);
	Names.Sort();
	TArray<FString> Parents;
	for (const FString& Name : Names)
	{
		Parents.Add(FString::Printf(TEXT("%s x%d"), *Name, Templates[Name]));
	}
	return FString::Printf(TEXT("%d textures, %d material instances (%s), %d translucent"), Textures, MaterialInstances,
		*FString::Join(Parents, TEXT(", ")), Translucent);
}

FMeshMaterialBuild BuildMeshMaterials(const SurfaceMesh& Mesh)
{
	FMeshMaterialBuild Build;
	Build.MeshName = Mesh.Joints.empty() ? TEXT("DynamicMesh") : TEXT("SkeletalMesh");

	TMap<uint32, TObjectPtr<UTexture2D>> Textures;
	{
		const FTextureLogCapture Log(Build.MeshName);
		Textures = FZEVEditorUtilsHostAccess::CreateTextureSet(Mesh, Build.MeshName);
		DescribeSkippedImages(Mesh, Textures, Log, Build);
	}

	const TSet<int32> TranslucentIds = FindTranslucentMaterialIds(Mesh);
	for (const auto& [Id, Mat] : Mesh.Materials)
	{
		UMaterialInterface* Made = nullptr;
		FZEVEditorUtilsHostAccess::CreateMaterialFromZEVMaterial(GetTransientPackage(), Build.MeshName,
			RF_Public | RF_Standalone, Textures, &Mat, Made, TranslucentIds.Contains(Id));
		DescribeMaterial(Mat, Made, Build);
	}
	return Build;
}
