/*
 * Keeps a groom's imported strands and carries them through package bulk data. Each hair group's
 * five arrays (positions, radii, colours, curve counts and curve offsets) are written as raw bytes
 * under names such as Group0.Positions. Loading reads back as many groups as HairGroupsRendering
 * holds, so it relies on that reflected array already having the saved group count. If any group
 * lacks a blob, has a blob size that is not a whole number of elements, or has curves that do not
 * cover its points in order, all strands are dropped.
 */
#include "GroomAsset.h"

#include "UObject/BulkBlobs.h"

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogGroomAsset, Log, All);

namespace
{
FString BlobName(int32 GroupIndex, const TCHAR* Array)
{
	// Group 3's radii are stored as Group3.Radii. Saving and loading must build the same names.
	return FString::Printf(TEXT("Group%d.%s"), GroupIndex, Array);
}

template <typename T>
void WriteArray(FBulkBlobWriter& Writer, int32 GroupIndex, const TCHAR* Array, const TArray<T>& Values)
{
	// The blob is the array's in-memory bytes, so reading it back only makes sense with the same
	// element type and layout.
	Writer.Write(BlobName(GroupIndex, Array),
		TArrayView<const uint8>(reinterpret_cast<const uint8*>(Values.GetData()), Values.Num() * (int32)sizeof(T)));
}

template <typename T>
bool ReadArray(const FBulkBlobReader& Reader, int32 GroupIndex, const TCHAR* Array, TArray<T>& OutValues)
{
	TArray<uint8> Bytes;
	// A blob whose size is not a multiple of the element size is rejected: 10 bytes read into
	// 4-byte floats fails.
	if (!Reader.Read(BlobName(GroupIndex, Array), Bytes) || Bytes.Num() % (int32)sizeof(T) != 0)
	{
		return false;
	}
	OutValues.SetNumUninitialized(Bytes.Num() / (int32)sizeof(T));
	// This is skipped for an empty blob, where there is nothing to copy and GetData may be null.
	if (Bytes.Num() > 0)
	{
		std::memcpy(OutValues.GetData(), Bytes.GetData(), (size_t)Bytes.Num());
	}
	return true;
}

// Every point has its radius and colour, and the curves share out the points in order.
bool AreStrandsConsistent(const FHairStrandsDatas& Strands)
{
	const FHairStrandsPoints& Points = Strands.StrandsPoints;
	const FHairStrandsCurves& Curves = Strands.StrandsCurves;
	if (Points.PointsRadius.Num() != Points.Num() || Points.PointsBaseColor.Num() != Points.Num() ||
		Curves.CurvesOffset.Num() != Curves.Num())
	{
		return false;
	}
	// Offsets must start at 0 and each must start where the previous curve ended. Counts 3 and 2
	// need offsets 0 and 3 and exactly 5 points. The int64 sum cannot wrap.
	int64 Next = 0;
	for (int32 Curve = 0; Curve < Curves.Num(); ++Curve)
	{
		if (Curves.CurvesCount[Curve] < 1 || Curves.CurvesOffset[Curve] != Next)
		{
			return false;
		}
		Next += Curves.CurvesCount[Curve];
	}
	return Next == Points.Num();
}
}

bool UGroomAsset::GetHairDescriptionGroups(FHairDescriptionGroups& Out) const
{
	Out = HairDescriptionGroups;
	// This is a copy; it returns false when the groom has no group.
	return Out.IsValid();
}

void UGroomAsset::InitHairGroups(
	FHairDescriptionGroups InGroups, const TArray<FHairGroupsInterpolation>& InInterpolation)
{
	// One interpolation setting per group is required. The rendering settings are then reset to
	// one default per group, so all three per-group arrays have the same length.
	checkf(InInterpolation.Num() == InGroups.HairGroups.Num(),
		TEXT("A groom needs one interpolation setting per hair group: %d settings for %d groups"),
		InInterpolation.Num(), InGroups.HairGroups.Num());
	HairDescriptionGroups = MoveTemp(InGroups);
	HairGroupsInterpolation = InInterpolation;
	HairGroupsRendering.Reset();
	HairGroupsRendering.SetNum(HairDescriptionGroups.HairGroups.Num());
}

void UGroomAsset::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
	for (int32 GroupIndex = 0; GroupIndex < HairDescriptionGroups.HairGroups.Num(); ++GroupIndex)
	{
		const FHairStrandsDatas& Strands = HairDescriptionGroups.HairGroups[GroupIndex].Strands;
		WriteArray(Writer, GroupIndex, TEXT("Positions"), Strands.StrandsPoints.PointsPosition);
		WriteArray(Writer, GroupIndex, TEXT("Radii"), Strands.StrandsPoints.PointsRadius);
		WriteArray(Writer, GroupIndex, TEXT("Colors"), Strands.StrandsPoints.PointsBaseColor);
		WriteArray(Writer, GroupIndex, TEXT("CurvesCount"), Strands.StrandsCurves.CurvesCount);
		WriteArray(Writer, GroupIndex, TEXT("CurvesOffset"), Strands.StrandsCurves.CurvesOffset);
	}
}

void UGroomAsset::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	FHairDescriptionGroups Loaded;
	for (int32 GroupIndex = 0; GroupIndex < HairGroupsRendering.Num(); ++GroupIndex)
	{
		FHairDescriptionGroup& Group = Loaded.HairGroups.AddDefaulted_GetRef();
		// A group's id is its index, as the saved blob names carry no other id.
		Group.GroupID = GroupIndex;
		FHairStrandsDatas& Strands = Group.Strands;
		const bool bRead = ReadArray(Reader, GroupIndex, TEXT("Positions"), Strands.StrandsPoints.PointsPosition) &&
			ReadArray(Reader, GroupIndex, TEXT("Radii"), Strands.StrandsPoints.PointsRadius) &&
			ReadArray(Reader, GroupIndex, TEXT("Colors"), Strands.StrandsPoints.PointsBaseColor) &&
			ReadArray(Reader, GroupIndex, TEXT("CurvesCount"), Strands.StrandsCurves.CurvesCount) &&
			ReadArray(Reader, GroupIndex, TEXT("CurvesOffset"), Strands.StrandsCurves.CurvesOffset);
		// A bad group discards every group, including groups already read, so the asset never
		// keeps a partial set of strands.
		if (!bRead || !AreStrandsConsistent(Strands))
		{
			UE_LOG(LogGroomAsset, Warning, TEXT("Groom '%s': the saved strands of hair group %d are not loaded"),
				*GetPathName(), GroupIndex);
			HairDescriptionGroups = FHairDescriptionGroups();
			return;
		}
	}
	HairDescriptionGroups = MoveTemp(Loaded);
}
