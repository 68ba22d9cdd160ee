/*
 * Builds the meshes and codecs the geometry cache tests share and compares decoded meshes.
 * MakeGrid makes deterministic grids that change with a frame number, MakeCodec returns a V1 codec
 * already initialised for encoding, and ExpectDecodedWithin checks a decoded mesh against its
 * source, with tolerances only for the two quantised arrays.
 */
#pragma once

#include "CoreMinimal.h"
#include "GeometryCacheCodecV1.h"
#include "GeometryCacheMeshData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace GeometryCacheTestMeshes
{
// The grids' texture coordinates span at most this much in either component (up to 15 columns).
constexpr float MaxUVRange = 1.51f;

// A Columns x Rows grid of vertices that moves with Frame, off any quantisation grid, with every
// per-vertex array filled. Its triangles go to two batches: the first row of quads uses
// FirstMaterial, the others FirstMaterial + 1.
inline FGeometryCacheMeshData MakeGrid(int32 Columns, int32 Rows, int32 Frame, uint32 FirstMaterial = 0)
{
	// Columns and Rows must each be at least 2, as the texture coordinates divide by Columns - 1
	// and Rows - 1; every call in these tests keeps to that.
	FGeometryCacheMeshData Mesh;
	Mesh.VertexInfo.bHasTangentX = true;
	Mesh.VertexInfo.bHasTangentZ = true;
	Mesh.VertexInfo.bHasUV0 = true;
	Mesh.VertexInfo.bHasColor0 = true;
	for (int32 Row = 0; Row < Rows; ++Row)
	{
		for (int32 Column = 0; Column < Columns; ++Column)
		{
			const float Phase = float(Column + Row * Columns + Frame);
			// Heights stay within 3.3 of 120, which is why the tolerances allow for float error
			// near 120.
			Mesh.Positions.Add(FVector3f(Column * 10.37f + Frame * 1.234f, Row * 7.913f - Frame * 0.517f,
				3.3f * std::sin(Phase * 0.71f) + 120.0f));
			// Y spans 1.5 plus 0.0007 per extra column: 1.5098 with 15 columns, still under
			// MaxUVRange.
			Mesh.TextureCoordinates.Add(FVector2f(0.1f + 0.8f * Column / (Columns - 1) + 0.0013f * Row,
				-0.25f + 1.5f * Row / (Rows - 1) + 0.0007f * Column));
			Mesh.TangentsX.Add(FPackedNormal(FVector3f(std::cos(Phase), std::sin(Phase), 0.0f)));
			Mesh.TangentsZ.Add(FPackedNormal(FVector4f(0.0f, std::sin(Phase * 0.3f), std::cos(Phase * 0.3f), -1.0f)));
			Mesh.Colors.Add(FColor(uint8(Phase * 13), uint8(Phase * 29), uint8(255 - Phase), uint8(Row * 40)));
		}
	}
	FGeometryCacheMeshBatchInfo FirstRow;
	FirstRow.MaterialIndex = FirstMaterial;
	FGeometryCacheMeshBatchInfo OtherRows;
	OtherRows.MaterialIndex = FirstMaterial + 1;
	for (int32 Row = 0; Row + 1 < Rows; ++Row)
	{
		// Row 0's quads go to FirstRow and all later rows to OtherRows, which starts where row 0's
		// (Columns - 1) * 6 indices end.
		FGeometryCacheMeshBatchInfo& Batch = Row == 0 ? FirstRow : OtherRows;
		if (Row == 1)
		{
			OtherRows.StartIndex = Mesh.Indices.Num();
		}
		for (int32 Column = 0; Column + 1 < Columns; ++Column)
		{
			const uint32 Corner = Row * Columns + Column;
			// Two triangles per quad; in a 3-column grid the first quad gives 0, 3, 1 and 1, 3, 4.
			Mesh.Indices.Append(
				{Corner, Corner + Columns, Corner + 1, Corner + 1, Corner + Columns, Corner + Columns + 1});
			Batch.NumTriangles += 2;
		}
	}
	Mesh.BatchesInfo.Add(FirstRow);
	// A grid of 2 rows has only one row of quads, so it gets a single batch.
	if (OtherRows.NumTriangles > 0)
	{
		Mesh.BatchesInfo.Add(OtherRows);
	}
	Mesh.BoundingBox = FBox3f(Mesh.Positions);
	return Mesh;
}

inline UGeometryCacheCodecV1* MakeCodec(UObject* Outer, float Precision = 0.01f, int32 UVBits = 16)
{
	// Every codec gets the same name, which the package tests read back.
	UGeometryCacheCodecV1* Codec = NewObject<UGeometryCacheCodecV1>(Outer, TEXT("Flattened_Codec"), RF_Public);
	Codec->InitializeEncoder(Precision, UVBits);
	return Codec;
}

// Everything but positions and texture coordinates comes back as it was; those lie within the
// given distances of the originals.
inline void ExpectDecodedWithin(const FGeometryCacheMeshData& Decoded, const FGeometryCacheMeshData& Original,
	float PositionTolerance, float UVTolerance)
{
	// The ASSERT returns from the helper on a count mismatch before any index goes out of range.
	ASSERT_EQ(Decoded.Positions.Num(), Original.Positions.Num());
	for (int32 Index = 0; Index < Original.Positions.Num(); ++Index)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			EXPECT_NEAR(Decoded.Positions[Index][Axis], Original.Positions[Index][Axis], PositionTolerance)
				<< "vertex " << Index << " axis " << Axis;
		}
	}
	ASSERT_EQ(Decoded.TextureCoordinates.Num(), Original.TextureCoordinates.Num());
	for (int32 Index = 0; Index < Original.TextureCoordinates.Num(); ++Index)
	{
		EXPECT_NEAR(Decoded.TextureCoordinates[Index].X, Original.TextureCoordinates[Index].X, UVTolerance);
		EXPECT_NEAR(Decoded.TextureCoordinates[Index].Y, Original.TextureCoordinates[Index].Y, UVTolerance);
	}
	EXPECT_EQ(Decoded.TangentsX, Original.TangentsX);
	EXPECT_EQ(Decoded.TangentsZ, Original.TangentsZ);
	EXPECT_EQ(Decoded.Colors, Original.Colors);
	EXPECT_EQ(Decoded.Indices, Original.Indices);
	ASSERT_EQ(Decoded.BatchesInfo.Num(), Original.BatchesInfo.Num());
	for (int32 Index = 0; Index < Original.BatchesInfo.Num(); ++Index)
	{
		EXPECT_EQ(Decoded.BatchesInfo[Index].StartIndex, Original.BatchesInfo[Index].StartIndex);
		EXPECT_EQ(Decoded.BatchesInfo[Index].NumTriangles, Original.BatchesInfo[Index].NumTriangles);
		EXPECT_EQ(Decoded.BatchesInfo[Index].MaterialIndex, Original.BatchesInfo[Index].MaterialIndex);
	}
	// Compared exactly: the box must come back as stored, not rebuilt from quantised positions.
	EXPECT_EQ(Decoded.BoundingBox.IsValid, Original.BoundingBox.IsValid);
	EXPECT_EQ(Decoded.BoundingBox.Min, Original.BoundingBox.Min);
	EXPECT_EQ(Decoded.BoundingBox.Max, Original.BoundingBox.Max);
	EXPECT_EQ(Decoded.VertexInfo.bHasTangentX, Original.VertexInfo.bHasTangentX);
	EXPECT_EQ(Decoded.VertexInfo.bHasTangentZ, Original.VertexInfo.bHasTangentZ);
	EXPECT_EQ(Decoded.VertexInfo.bHasUV0, Original.VertexInfo.bHasUV0);
	EXPECT_EQ(Decoded.VertexInfo.bHasColor0, Original.VertexInfo.bHasColor0);
}
}
