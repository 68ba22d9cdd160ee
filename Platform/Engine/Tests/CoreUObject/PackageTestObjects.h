#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Templates/SubclassOf.h"
#include "TestObjects.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "PackageTestObjects.generated.h"

// Types the package tests save and load: every kind of property a package file holds.

UENUM()
enum class EPackageTestShade : int16
{
	Matte,
	Glossy,
	Metallic = 300,
};

USTRUCT()
struct FPackageTestLeaf
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TObjectPtr<UObject> Ref;

	UPROPERTY(Transient)
	int32 Scratch = 3;
};

USTRUCT()
struct FPackageTestBranch
{
	GENERATED_BODY()

	UPROPERTY()
	FPackageTestLeaf Leaf;

	UPROPERTY()
	TArray<FPackageTestLeaf> Leaves;

	UPROPERTY()
	FLinearColor Tint = FLinearColor(0.f, 0.f, 0.f, 1.f);
};

// A small object that other objects and packages refer to. Back is read
// before Value, so a package that Back loads sees the part half read.
UCLASS()
class UPackageTestPart : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UObject> Back;

	UPROPERTY()
	int32 Value = 0;
};

UCLASS()
class UPackageTestAsset : public UObject
{
	GENERATED_BODY()

public:
	UPackageTestAsset();

	UPROPERTY()
	int8 Int8Value = 0;

	UPROPERTY()
	int16 Int16Value = 0;

	UPROPERTY()
	int32 Int32Value = 0;

	UPROPERTY()
	int64 Int64Value = 0;

	UPROPERTY()
	uint8 UInt8Value = 0;

	UPROPERTY()
	uint16 UInt16Value = 0;

	UPROPERTY()
	uint32 UInt32Value = 0;

	UPROPERTY()
	uint64 UInt64Value = 0;

	UPROPERTY()
	float FloatValue = 0.f;

	UPROPERTY()
	double DoubleValue = 0.0;

	UPROPERTY()
	bool bNativeBool = false;

	UPROPERTY()
	uint8 bBitfield : 1;

	UPROPERTY()
	FString Text;

	UPROPERTY()
	FName Name;

	UPROPERTY()
	FText DisplayText;

	UPROPERTY()
	EPackageTestShade Shade = EPackageTestShade::Matte;

	UPROPERTY()
	TEnumAsByte<ETestLegacy::Type> Legacy = ETestLegacy::Alpha;

	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	UPROPERTY()
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY()
	FTransform Transform = FTransform::Identity;

	UPROPERTY()
	FColor Color = FColor(0, 0, 0, 255);

	UPROPERTY()
	FPackageTestBranch Branch;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FPackageTestLeaf> LeafArray;

	UPROPERTY()
	TMap<FString, int32> Counts;

	UPROPERTY()
	TMap<FName, TObjectPtr<UObject>> NamedRefs;

	UPROPERTY()
	TMap<int32, FPackageTestLeaf> LeafMap;

	UPROPERTY()
	TSet<FName> Tags;

	UPROPERTY()
	TSet<int32> NumberSet;

	UPROPERTY()
	TObjectPtr<UPackageTestPart> InnerRef;

	UPROPERTY()
	TObjectPtr<UPackageTestPart> OtherPackageRef;

	UPROPERTY()
	TWeakObjectPtr<UObject> WeakRef;

	UPROPERTY()
	TSoftObjectPtr<UObject> SoftRef;

	UPROPERTY()
	FSoftObjectPath SoftPath;

	UPROPERTY()
	TSubclassOf<UObject> ClassRef;

	UPROPERTY(Transient)
	int32 TransientNumber = 7;

	// Kept outside the reflected properties, saved as a bulk blob.
	TArray<uint8> Payload;

	// What PostLoad found: the value of OtherPackageRef (-1 without one) and the payload's size.
	int32 PostLoadSawOtherValue = -2;
	int32 PostLoadSawPayloadSize = -1;

	void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	void LoadBulkBlobs(const FBulkBlobReader& Reader) override;
	void PostLoad() override;
};
