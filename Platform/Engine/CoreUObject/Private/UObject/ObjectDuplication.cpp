/*
 * Deep-copies an object and everything nested inside it into a new outer. The source and its
 * inners are collected with outers first, and a copy of each is constructed under the copy of its
 * outer while a source-to-copy map is recorded. A pass then copies each duplicated property and
 * redirects references through FDuplicateRemapCollector. Bulk blobs are then passed through a
 * writer and a reader, and finally PostDuplicate runs on every copy in creation order. References
 * to objects outside the copied tree still point at the originals.
 */
#include "UObject/BulkBlobs.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

namespace
{
// Points references to duplicated objects at their copies; leaves the rest.
class FDuplicateRemapCollector final : public FReferenceCollector
{
public:
	// Holds a reference to the map, which must outlive the collector; in StaticDuplicateObject it
	// is declared first.
	explicit FDuplicateRemapCollector(const TMap<UObject*, UObject*>& InCopies)
		: Copies(InCopies)
	{
	}

	void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
	{
		(void)InReferencingObject;
		(void)InReferencingProperty;
		// Null references and references to objects that were not copied are left as they are.
		if (UObject* const* Copy = InObject ? Copies.Find(InObject) : nullptr)
		{
			InObject = *Copy;
		}
	}

	// Weak references are redirected to the copies as well.
	bool WantsWeakReferences() const override { return true; }

private:
	const TMap<UObject*, UObject*>& Copies;
};

// State of the source that a copy must not take over.
constexpr EObjectFlags UncopiedFlags = RF_MarkAsRootSet | RF_MarkAsNative | RF_ClassDefaultObject | RF_BeginDestroyed |
	RF_FinishDestroyed | RF_NeedInitialization | RF_NeedLoad | RF_NeedPostLoad | RF_NeedPostLoadSubobjects |
	RF_WasLoaded | RF_LoadCompleted | RF_MirroredGarbage;
}

namespace UE::CoreUObject::Private
{
bool IsDuplicatedProperty(const FProperty* Property, EDuplicateMode::Type Mode)
{
	// Transient and duplicate-transient properties are never copied; non-PIE-duplicate-transient
	// ones are copied only in PIE mode.
	if (Property->HasAnyPropertyFlags(CPF_Transient | CPF_DuplicateTransient))
	{
		return false;
	}
	return Mode == EDuplicateMode::PIE || !Property->HasAnyPropertyFlags(CPF_NonPIEDuplicateTransient);
}
}

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName,
	EObjectFlags FlagMask, UClass* DestClass, EDuplicateMode::Type DuplicateMode,
	EInternalObjectFlags InternalFlagsMask)
{
	(void)InternalFlagsMask;
	checkf(SourceObject, TEXT("StaticDuplicateObject needs a source object"));
	checkf(DestOuter, TEXT("Duplicating '%s' needs an outer"), *SourceObject->GetFullName());
	checkf(DestClass == nullptr || DestClass == SourceObject->GetClass(),
		TEXT("Duplicating '%s' into another class is not supported"), *SourceObject->GetFullName());
	checkf(!SourceObject->IsA(UPackage::StaticClass()), TEXT("Duplicating packages is not supported"));
	checkf(DestOuter != SourceObject && !DestOuter->IsIn(SourceObject), TEXT("Cannot duplicate '%s' into itself"),
		*SourceObject->GetFullName());
	UObject* Root = const_cast<UObject*>(SourceObject);
	const FName Name = DestName.IsNone() ? MakeUniqueObjectName(DestOuter, Root->GetClass()) : DestName;
	// An explicit name already used by an object of this class in DestOuter makes ConstructObject
	// replace that object in place; this check stops the replaced object from being the source
	// itself.
	checkf(!(DestOuter == Root->GetOuter() && Name == Root->GetFName()), TEXT("Cannot duplicate '%s' onto itself"),
		*Root->GetFullName());

	// The source and every object inside it, outers before their inners.
	TArray<UObject*> Sources;
	Sources.Add(Root);
	GetNestedInners(Root, Sources);

	TMap<UObject*, UObject*> Copies;
	TArray<TPair<UObject*, UObject*>> Order;
	// FlagMask selects which source flags carry over, minus the state a copy must not inherit.
	const EObjectFlags CopiedFlags = FlagMask & ~UncopiedFlags;
	for (UObject* Source : Sources)
	{
		// Garbage inners are skipped; the root is copied even if it is garbage.
		if (Source != Root && !IsValid(Source))
		{
			continue;
		}
		UObject* const* CopiedOuter = Source == Root ? nullptr : Copies.Find(Source->GetOuter());
		UObject* CopyOuter = Source == Root ? DestOuter : (CopiedOuter ? *CopiedOuter : nullptr);
		// An inner whose outer was skipped has no copy outer, so a whole garbage subtree is
		// dropped. This works only because outers precede their inners.
		if (CopyOuter == nullptr)
		{
			continue;
		}
		UObject* Copy = FObjectInternals::ConstructObject(Source->GetClass(), CopyOuter,
			Source == Root ? Name : Source->GetFName(), Source->GetMaskedFlags(CopiedFlags), false);
		Copies.Add(Source, Copy);
		Order.Add(TPair<UObject*, UObject*>(Source, Copy));
	}

	FDuplicateRemapCollector Remap(Copies);
	for (const TPair<UObject*, UObject*>& Pair : Order)
	{
		for (TFieldIterator<FProperty> It(Pair.Key->GetClass()); It; ++It)
		{
			const FProperty* Property = *It;
			if (!IsDuplicatedProperty(Property, DuplicateMode))
			{
				continue;
			}
			// Values are copied raw first; references inside them still point at sources until the
			// remap visit below.
			Property->CopyCompleteValue_InContainer(Pair.Value, Pair.Key);
			if (Property->ContainsObjectReference(
					EPropertyObjectReferenceType::Strong | EPropertyObjectReferenceType::Weak))
			{
				Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Pair.Value), Remap, Pair.Value);
			}
		}
	}
	// Bulk data (texture pixels, mesh buffers) travels as it does through a package file.
	for (const TPair<UObject*, UObject*>& Pair : Order)
	{
		FBulkBlobWriter Writer;
		Pair.Key->SaveBulkBlobs(Writer);
		if (Writer.GetBlobs().Num() > 0)
		{
			// Save and load take different types, so the written blobs are copied into a reader.
			FBulkBlobReader Reader;
			for (const TPair<FString, TArray<uint8>>& Blob : Writer.GetBlobs())
			{
				Reader.Add(Blob.Key, Blob.Value);
			}
			Pair.Value->LoadBulkBlobs(Reader);
		}
	}
	for (const TPair<UObject*, UObject*>& Pair : Order)
	{
		// Runs only after all properties and blobs are in place, so each hook sees a complete copy
		// tree.
		Pair.Value->PostDuplicate(DuplicateMode == EDuplicateMode::PIE);
	}
	// The root is never skipped, so its copy is always in the map.
	return Copies.FindChecked(Root);
}
