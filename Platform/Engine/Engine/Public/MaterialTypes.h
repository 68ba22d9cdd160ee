#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Math/Color.h"
#include "MaterialTypes.generated.h"

class UTexture;

// Which layer of a layered material a parameter belongs to; the stand-in's materials have no layers.
UENUM()
enum EMaterialParameterAssociation : int
{
	LayerParameter,
	BlendParameter,
	GlobalParameter,
};

// The kinds of parameter a material exposes.
enum class EMaterialParameterType : uint8
{
	Scalar,
	Vector,
	Texture,
	StaticSwitch,
	Num,
};

// Names one parameter of a material.
USTRUCT(BlueprintType)
struct FMaterialParameterInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Parameter")
	FName Name;

	UPROPERTY(EditAnywhere, Category = "Parameter")
	TEnumAsByte<EMaterialParameterAssociation> Association = GlobalParameter;

	// The layer of a layer or blend parameter; INDEX_NONE for a global one.
	UPROPERTY(EditAnywhere, Category = "Parameter")
	int32 Index = INDEX_NONE;

	FMaterialParameterInfo() = default;
	FMaterialParameterInfo(
		const TCHAR* InName, EMaterialParameterAssociation InAssociation = GlobalParameter, int32 InIndex = INDEX_NONE)
		: Name(InName)
		, Association(InAssociation)
		, Index(InIndex)
	{
	}
	FMaterialParameterInfo(
		FName InName, EMaterialParameterAssociation InAssociation = GlobalParameter, int32 InIndex = INDEX_NONE)
		: Name(InName)
		, Association(InAssociation)
		, Index(InIndex)
	{
	}

	friend bool operator==(const FMaterialParameterInfo& Lhs, const FMaterialParameterInfo& Rhs)
	{
		return Lhs.Name == Rhs.Name && Lhs.Association == Rhs.Association && Lhs.Index == Rhs.Index;
	}
	friend bool operator!=(const FMaterialParameterInfo& Lhs, const FMaterialParameterInfo& Rhs)
	{
		return !(Lhs == Rhs);
	}
	friend uint32 GetTypeHash(const FMaterialParameterInfo& Info)
	{
		return HashCombine(GetTypeHash(Info.Name), GetTypeHash(Info.Index));
	}
};

// The engine hashes the name for its lookups; the stand-in looks up by the plain info.
using FHashedMaterialParameterInfo = FMaterialParameterInfo;

// The value of a parameter of any kind; only the member of its Type means anything.
struct FMaterialParameterValue
{
	EMaterialParameterType Type = EMaterialParameterType::Num;
	float Float = 0.0f;
	FLinearColor Color = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
	UTexture* Texture = nullptr;
	bool bStaticSwitch = false;

	FMaterialParameterValue() = default;
	FMaterialParameterValue(float InValue)
		: Type(EMaterialParameterType::Scalar)
		, Float(InValue)
	{
	}
	FMaterialParameterValue(const FLinearColor& InValue)
		: Type(EMaterialParameterType::Vector)
		, Color(InValue)
	{
	}
	FMaterialParameterValue(UTexture* InValue)
		: Type(EMaterialParameterType::Texture)
		, Texture(InValue)
	{
	}
	FMaterialParameterValue(bool bInValue)
		: Type(EMaterialParameterType::StaticSwitch)
		, bStaticSwitch(bInValue)
	{
	}
};

// A parameter's value together with what the material editor shows about it.
struct FMaterialParameterMetadata
{
	FMaterialParameterValue Value;
#if WITH_EDITORONLY_DATA
	FName Group;
#endif
};
