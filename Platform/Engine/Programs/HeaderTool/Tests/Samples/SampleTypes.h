/*
 * Sample input for the header tool that covers many reflection forms: a scoped enum with metadata
 * and an explicit value, a namespaced legacy enum, a struct with property metadata, and a class
 * with nested containers, a bitfield, a function, editor-only data and weak, soft, raw and class
 * pointers. The block comment holds a line starting with #, which must not be read as a directive.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SampleTypes.generated.h"

/* A block comment
   # that looks like a directive
*/
UENUM(BlueprintType)
enum class ESampleMode : uint8
{
	First UMETA(DisplayName = "The First"),
	/* Second is 4, so Third follows at 5. */
	Second = 4,
	Third UMETA(Hidden)
};

UENUM()
namespace ESampleLegacy
{
	enum Type
	{
		A,
		B
	};
}

USTRUCT(BlueprintType)
struct FSampleStruct
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Sample", meta = (ClampMin = "0", DisplayName = "Count"))
	int32 Count = 0;

	UPROPERTY()
	TArray<TObjectPtr<UObject>> Objects;
};

UCLASS(MinimalAPI, Transient, config = Editor, meta = (ShortTooltip = "x"))
class USampleObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "A|B")
	TMap<FName, TArray<TObjectPtr<UObject>>> Nested;

	UPROPERTY(Transient)
	uint8 bFlag : 1;

	UFUNCTION(BlueprintCallable)
	void Foo(int32 X) { if (X) { return; } }

	UPROPERTY()
	TEnumAsByte<ESampleLegacy::Type> Legacy = ESampleLegacy::A;

	UPROPERTY()
	ESampleMode Mode{ESampleMode::Second};

#if WITH_EDITORONLY_DATA
	UPROPERTY(VisibleAnywhere)
	TSubclassOf<UObject> ClassRef;
#endif

protected:
	UPROPERTY()
	class UObject* Raw = nullptr;

private:
	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;
	UPROPERTY()
	TSoftObjectPtr<UObject> Soft;
	UPROPERTY()
	FSampleStruct Struct;
	UPROPERTY()
	TSet<FString> Names;
	UPROPERTY()
	UClass* AnyClass;
};
