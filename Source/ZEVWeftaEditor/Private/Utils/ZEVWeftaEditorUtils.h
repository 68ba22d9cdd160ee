// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/TextureDefines.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UAnimSequence;
class UDebugSkelMeshComponent;
class UMaterialInstance;
class UMaterialInterface;
class UMeshComponent;
class UPoseAsset;
class UProceduralMeshComponent;
class USceneComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class USkeleton;
class UStaticMesh;
class UTexture2D;
struct FGeometryCacheMeshData;
struct FZEVDynamicMeshData;
struct FZEVSkeletalMeshData;

namespace ZevWeftaCore
{
struct Image;
struct JointAnimation;
struct Material;
struct MeshAnimation;
struct SurfaceMesh;
} // namespace ZevWeftaCore

/** Static utilities of the editor module. Never instantiated. */
class ZEVWEFTAEDITOR_API ZEVEditorUtils
{
public:
	ZEVEditorUtils() = delete;

	/** Whether the Substance plug-in is installed and enabled; false until UpdateSubstanceStatus says otherwise. */
	static bool SubstanceInstalled;
	static bool SubstanceEnabled;

	/** Records what the editor's check of the Substance plug-in found. */
	static void UpdateSubstanceStatus(bool Installed, bool Enabled);

	/**
	 * Has the Substance material bridge build the assets of a Substance archive under PackagePath
	 * and hand back its material instance. False, without doing anything, unless Substance is
	 * installed and enabled; false, with a line in the log, when the bridge cannot be loaded;
	 * otherwise the bridge's answer.
	 */
	static bool CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
		FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial);

	/**
	 * Builds what the preview shows of a received mesh without joints into OutData: its textures
	 * (added to those it holds), one engine material per received material in material-index order,
	 * one dynamic mesh of all surfaces and the grooms of its fur. Everything lives in the transient
	 * package. Triangles whose corners or vertex data the received mesh does not hold are dropped
	 * with one line in the log. A null OutData does nothing.
	 */
	static void SurfaceMeshToDynamicMeshData(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name, FZEVDynamicMeshData* OutData);

	/**
	 * Builds a received mesh with joints into OutData, in the transient package: its textures and
	 * materials, a skeletal mesh named Name with one LOD (a section per surface group) and a
	 * skeleton "<mesh>_Skeleton" merged from it. Triangles with a corner outside their surface or
	 * without a normal, and skin influences naming no joint or weighing outside 0 to 1, are dropped
	 * with one log line for the mesh. Joints that do not make a valid hierarchy (no joints, a
	 * parent that is not an earlier joint, a second root, a missing or repeated name) refuse the
	 * mesh with a log line, as does a skeleton that cannot be made: OutData then gets no mesh and
	 * no skeleton. False only for a null OutData, which is left alone.
	 */
	static bool SurfaceMeshToSkeletalMeshData(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name, FZEVSkeletalMeshData* OutData);

	/**
	 * Saves a received mesh animation as the geometry cache PackagePath/Name, one sample per frame,
	 * with its textures (in the folder PackagePath/Name), material instances and their subsurface
	 * profiles, and for each fur material that grows strands a groom, its hair material instance
	 * and a binding of the groom to the cache. Everything is created in memory, dirty and reported
	 * to the asset registry; nothing is written to disk. Frames whose vertex counts differ from the
	 * base mesh's are left out with a line in the log.
	 */
	static void SaveAsGeometryCache(FString PackagePath, FString Name, const ZevWeftaCore::MeshAnimation& Anim);

	/**
	 * Saves a received joint animation as project assets: its avatar as the skeletal mesh
	 * PackagePath/Name_SkeletalMesh with the skeleton PackagePath/Name_Skeleton and its materials
	 * under PackagePath/Name, and the animation sequence PackagePath/Name on that skeleton, one
	 * frame per received frame (frame times are not read) and one track per joint the skeleton has.
	 * An asset of another class under one of these names gives way unless it is still in use; then,
	 * as for an animation without frames or an avatar that makes no skeletal mesh, the log says
	 * what was not saved.
	 */
	static void SaveAsAnimSequence(FString PackagePath, FString Name, const ZevWeftaCore::JointAnimation& Animation);

	/**
	 * Saves what each component shows as a static mesh PackagePath/Name with its materials (and
	 * their subsurface profiles and textures) under PackagePath/Name/. A garment (a dynamic mesh
	 * component) brings its fur grooms along as PackagePath/(Name + groom component name) with
	 * their hair materials; an avatar (a skeletal mesh component) is saved in its reference pose.
	 * Advances the current progress notification by one per component, then has the asset
	 * registry scan "/Game". A component whose mesh cannot be made is skipped with a log line.
	 */
	static void SaveAsStaticMesh(
		const FString& PackagePath, const FString& Name, const TArray<USceneComponent*>& Components);

	/**
	 * Saves each component's skeletal mesh as PackagePath/Name with its own skeleton
	 * PackagePath/(Name + "_Skeleton") and its materials (with their subsurface profiles and
	 * textures) under PackagePath/Name/. Components without a mesh are skipped with a log line.
	 */
	static void SaveAsSkeletalMesh(
		const FString& PackagePath, const FString& Name, const TArray<USkeletalMeshComponent*>& Components);

	/**
	 * Saves the component's materials, with the textures they override, into PackagePath and
	 * appends the copies to OutMaterials. Empty slots and materials that cannot be saved are left
	 * out with a log line.
	 */
	static void SaveUsedMaterials(
		const FString& PackagePath, const UMeshComponent* Component, TArray<UMaterialInterface*>& OutMaterials);

	/**
	 * Writes LOD 0 of Mesh's imported model into OutMesh for the design application: one surface
	 * per section (clothing sections left out, their number skipped in the names), with indices
	 * numbered over the whole LOD beside each surface's BaseVertexIndex, 12 influences per vertex
	 * (skeleton bone indices, weights from 0 to 1), and one joint per bone of the raw reference
	 * skeleton. Surfaces is cleared; the other lists are appended to. A mesh without imported LOD
	 * model shows a message box and leaves OutMesh alone; a null OutMesh does nothing.
	 */
	static void ConvertSkeletalMeshToSurfaceMesh(const USkeletalMesh* Mesh, ZevWeftaCore::SurfaceMesh* OutMesh);

	/**
	 * Merges the meshes of Components into one new transient skeletal mesh on one merged skeleton
	 * (BaseSkeleton when given), with an imported model rebuilt from the merged render data (LOD 0
	 * from the components' LOD LODIndex) and no material slots. Null components and components
	 * without a mesh are skipped. The source meshes lend their skeleton and materials for the time
	 * of the merge and get them back exactly. Fewer than two components: a warning, and the one
	 * component's mesh (or null). Null, with a warning, when the merge fails. bMetaHuman is set
	 * (never cleared) when a mesh sent carries "MHAssetVersion" metadata.
	 */
	static USkeletalMesh* ConvertSkeletalMeshesToSingleSkeletalMesh(
		TArray<USkeletalMeshComponent*> Components, int32 LODIndex, USkeleton* BaseSkeleton, bool& bMetaHuman);

	/**
	 * Writes Sequence as a joint animation for the design application: its preview mesh converted
	 * as above into the animation's mesh, then one frame per frame of its data model (at frame
	 * number x denominator / numerator seconds) with the key at that frame of each bone track that
	 * names a joint of that mesh (in any case), in track order. bFromMetahuman is left to the
	 * caller. A null Sequence or OutAnimation does nothing.
	 */
	static void ConvertAnimSequenceToJointAnimation(
		const UAnimSequence* Sequence, ZevWeftaCore::JointAnimation* OutAnimation);

	/**
	 * Writes PoseAsset as a joint animation of two frames: at 0 seconds the pose PreviewComponent
	 * shows, at 1 second the reference pose, each with one joint per bone of the component's mesh
	 * (export name, parent). The mesh is the pose asset's preview mesh, converted as above. A null
	 * argument does nothing.
	 */
	static void ConvertPoseAssetToJointAnimation(const UPoseAsset* PoseAsset, UDebugSkelMeshComponent* PreviewComponent,
		ZevWeftaCore::JointAnimation* OutAnimation);

	/**
	 * Bakes the components' meshes in their current pose into Target: one section per render
	 * section of each component's LOD LODIndex, appended after Target's sections (skinned
	 * positions in the component's own space, the LOD's normals, tangents and UV channels, opaque
	 * black colours), and each component's distinct section materials as further material slots.
	 */
	static void MergeSkeletalMeshesToProceduralMesh(
		TArray<USkeletalMeshComponent*> Components, int32 LODIndex, UProceduralMeshComponent* Target);

	/**
	 * A new transient static mesh built from Source's sections, with one material slot per distinct
	 * section material in section order; null when Source has no triangles.
	 */
	static UStaticMesh* ConvertProceduralMeshToStaticMesh(UProceduralMeshComponent* Source);

private:
	/** Lets the tests reach the private builders; defined by the tests alone. */
	friend struct FZEVEditorUtilsTestAccess;
	/** The material steps shared by the mesh builders make their materials through the private builder. */
	friend struct FZEVMeshMaterials;

	/**
	 * The texture set of a received mesh: one entry per key of its images, in ascending key order.
	 * Each picture becomes the texture "T_<MeshName>_<key>" in the transient package, compressed as
	 * a normal map when some material uses it as its normal map. The entry is null for an empty
	 * image and for one that cannot be read.
	 */
	static TMap<uint32, TObjectPtr<UTexture2D>> CreateTextureSet(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName);

	/** The same texture set, each texture beside Outer's package (or in it, for the transient package). */
	static TMap<uint32, TObjectPtr<UTexture2D>> CreateTextureSet(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName, UObject* Outer);

	/**
	 * The parts of a geometry cache sample that every frame of an animation of Mesh shares: the
	 * texture coordinates (zero where a surface has fewer UVs than positions), the triangles of
	 * every surface group (those with a corner outside their surface or the mesh are dropped), one
	 * batch per material run with its own contiguous index range, and the vertex-info flags for
	 * tangents and one UV channel. Positions and tangents are left for the frames to fill.
	 */
	static void GenerateMeshDataFromMeshSequence(
		const ZevWeftaCore::SurfaceMesh& Mesh, FGeometryCacheMeshData& MeshData);

	/**
	 * Makes (or replaces in place) the texture Name beside Outer's package from a received picture:
	 * 8-bit pictures are stored as BGRA, 16-bit ones unchanged. Null, with a line in the log, when
	 * the picture's size, format or pixel count cannot be trusted, or when another asset that is
	 * still in use holds the name.
	 */
	static UTexture2D* CreateTexture2DFromZEVImage(UObject* Outer, const FString& Name, EObjectFlags Flags,
		TEnumAsByte<TextureCompressionSettings> Compression, const ZevWeftaCore::Image* Img, bool bSRGB);

	/**
	 * Makes the engine material of one received material of the mesh Name, in Outer. A Substance
	 * material comes from the Substance bridge, or is a copy of the engine's default surface
	 * material when Substance cannot be used or the bridge fails. Any other material is an
	 * instance of the plug-in's template material of its type, with the channels and type values
	 * as parameters; bForceTranslucent makes it translucent. OutMaterial receives the result on
	 * every road. Flags is not used.
	 */
	static void CreateMaterialFromZEVMaterial(UObject* Outer, const FString& Name, EObjectFlags Flags,
		const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, const ZevWeftaCore::Material* Mat,
		UMaterialInterface*& OutMaterial, bool bForceTranslucent);
};
