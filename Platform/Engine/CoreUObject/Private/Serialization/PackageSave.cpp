/*
 * Writes a package and its nested objects to a JSON document, plus an optional side file holding
 * bulk bytes. SavePackage refuses transient packages and assets from elsewhere. It then collects
 * the package's inners, outers first, dropping those IsNeverSaved excludes. Each kept object's
 * name, class, outer, flags and properties are written, and FSaveReferencePaths decides which
 * object references may be written. Any error gathered while writing aborts the save before a file
 * is touched. Bulk blobs are joined into one byte string with per-object offsets, and the bulk
 * file is handled before the document is written.
 */
#include "Misc/FileHelper.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Serialization/PackageFileFormat.h"
#include "Serialization/PropertyJson.h"
#include "UObject/BulkBlobs.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogSavePackage, Log, All);

using namespace UE::CoreUObject::PackageFile;

namespace
{
// Transient objects, objects of transient classes, garbage, and everything inside them.
bool IsNeverSaved(const UObject* Object)
{
	// Walks the object and then each outer up to the outermost, so a single excluded outer
	// excludes everything nested in it.
	for (const UObject* It = Object; It; It = It->GetOuter())
	{
		// Packages are of a transient class; a package is transient by its flag alone.
		const bool bTransientClass =
			!It->IsA(UPackage::StaticClass()) && It->GetClass()->HasAnyClassFlags(CLASS_Transient);
		// IsValid is false for garbage objects.
		if (It->HasAnyFlags(RF_Transient) || bTransientClass || !IsValid(It))
		{
			return true;
		}
	}
	return false;
}

// References from the package being saved: to its own saved objects, to
// compiled-in types, and to public objects of other packages that are not transient.
class FSaveReferencePaths final : public IObjectPathWriter
{
public:
	FSaveReferencePaths(const UPackage* InPackage, const TSet<const UObject*>& InSavedObjects)
		: Package(InPackage)
		, SavedObjects(InSavedObjects)
	{
	}

	// A strong reference that may not be written returns false with a reason, which
	// WriteObjectReference records as an error that aborts the save.
	bool StrongReferencePath(const UObject* Object, FString& OutPath, FString& OutReason) override
	{
		OutReason = WhyNotSaved(Object);
		OutPath = OutReason.IsEmpty() ? Object->GetPathName() : FString();
		return OutReason.IsEmpty();
	}

	// A weak reference that may not be written becomes an empty path and is saved as null, without
	// any error.
	FString WeakReferencePath(const UObject* Object) override
	{
		return WhyNotSaved(Object).IsEmpty() ? Object->GetPathName() : FString();
	}

private:
	// An empty result means the reference may be written. The package itself and anything compiled
	// in are always allowed. Objects of this package must be among the saved ones. Objects of
	// other packages must not be excluded by IsNeverSaved, and must be public.
	FString WhyNotSaved(const UObject* Object) const
	{
		const UPackage* ObjectPackage = Object->GetOutermost();
		if (Object == Package || ObjectPackage->HasAnyPackageFlags(PKG_CompiledIn))
		{
			return FString();
		}
		if (ObjectPackage == Package)
		{
			return SavedObjects.Contains(Object)
				? FString()
				: FString::Printf(
					  TEXT("references %s, which is transient and not saved with the package"), *Object->GetFullName());
		}
		if (IsNeverSaved(Object))
		{
			return FString::Printf(
				TEXT("references %s, which is transient (or garbage) and never saved"), *Object->GetFullName());
		}
		if (!Object->HasAnyFlags(RF_Public))
		{
			return FString::Printf(TEXT("references %s, a private object of another package"), *Object->GetFullName());
		}
		return FString();
	}

	const UPackage* Package;
	// Refers to the set owned by SavePackage, so this object must not outlive that set.
	const TSet<const UObject*>& SavedObjects;
};

// Writes, by name, only the flags listed in SavedFlags; ReadFlags turns those names back into
// flags.
FJson WriteFlags(const UObject* Object)
{
	FJson Flags = FJson::array();
	for (const FSavedFlag& Saved : SavedFlags)
	{
		if (Object->HasAnyFlags(Saved.Flag))
		{
			Flags.push_back(Saved.Name);
		}
	}
	return Flags;
}

// SAVE_NoError turns the refusal into a warning instead of an error.
void LogRefusal(const UPackage* Package, const FString& Reason, const FSavePackageArgs& SaveArgs)
{
	if (SaveArgs.SaveFlags & SAVE_NoError)
	{
		UE_LOG(LogSavePackage, Warning, TEXT("Can't save %s: %s"), *Package->GetName(), *Reason);
	}
	else
	{
		UE_LOG(LogSavePackage, Error, TEXT("Can't save %s: %s"), *Package->GetName(), *Reason);
	}
}

bool WriteBytes(const FString& Filename, const void* Data, int64 Size)
{
	return FFileHelper::SaveArrayToFile(
		TArrayView<const uint8>(static_cast<const uint8*>(Data), int32(Size)), *Filename);
}
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	// A missing package or an empty file name is a caller bug and asserts rather than returning
	// false.
	checkf(InOuter, TEXT("SavePackage needs a package"));
	checkf(Filename && *Filename, TEXT("SavePackage needs a file name"));
	if (InOuter == GetTransientPackage() || InOuter->HasAnyFlags(RF_Transient))
	{
		LogRefusal(InOuter, TEXT("the package is transient"), SaveArgs);
		return false;
	}
	if (InAsset && InAsset->GetOutermost() != InOuter)
	{
		LogRefusal(InOuter, FString::Printf(TEXT("the asset %s is not in it"), *InAsset->GetFullName()), SaveArgs);
		return false;
	}

	// Outers come before their inners, so a reader can make them in this order.
	TArray<UObject*> Inners;
	UE::CoreUObject::Private::GetNestedInners(InOuter, Inners);
	TArray<UObject*> Saved;
	// Lets WhyNotSaved check whether an object is saved without scanning the array.
	TSet<const UObject*> SavedSet;
	for (UObject* Object : Inners)
	{
		// IsNeverSaved checks outers too, so the inners of an excluded object are dropped as well.
		if (!IsNeverSaved(Object))
		{
			Saved.Add(Object);
			SavedSet.Add(Object);
		}
	}

	FSaveReferencePaths Paths(InOuter, SavedSet);
	// Errors from every object are gathered here rather than stopping at the first one.
	FJsonWriteContext Context{Paths, {}, {}};
	FJson Objects = FJson::array();
	std::string BulkBytes;
	for (UObject* Object : Saved)
	{
		FJson Entry = FJson::object();
		Entry["Name"] = ToUtf8(Object->GetName());
		Entry["Class"] = ToUtf8(Object->GetClass()->GetPathName());
		// Direct children of the package get a null Outer, which the loader's StringField reads as
		// empty and so treats as the package.
		Entry["Outer"] =
			Object->GetOuter() == InOuter ? FJson(nullptr) : FJson(ToUtf8(Object->GetOuter()->GetPathName()));
		Entry["Flags"] = WriteFlags(Object);
		// Resets the trail to the object's name so errors read like "Actor.Target".
		Context.Trail = Object->GetName();
		Entry["Properties"] = WriteProperties(Object->GetClass(), Object, Context);

		FBulkBlobWriter Blobs;
		Object->SaveBulkBlobs(Blobs);
		if (Blobs.GetBlobs().Num() > 0)
		{
			FJson BulkData = FJson::object();
			for (const TPair<FString, TArray<uint8>>& Blob : Blobs.GetBlobs())
			{
				// Each offset is the byte string's length before the append; blobs of 100 and 20
				// bytes get offsets 0 and 100.
				BulkData[ToUtf8(Blob.Key)] = {{"Offset", BulkBytes.size()}, {"Size", Blob.Value.Num()}};
				BulkBytes.append(reinterpret_cast<const char*>(Blob.Value.GetData()), size_t(Blob.Value.Num()));
			}
			Entry["BulkData"] = MoveTemp(BulkData);
		}
		Objects.push_back(MoveTemp(Entry));
	}
	// Checked after all objects are written, so every problem is logged before the save is
	// refused.
	if (Context.Errors.Num() > 0)
	{
		for (const FString& Error : Context.Errors)
		{
			LogRefusal(InOuter, Error, SaveArgs);
		}
		return false;
	}

	const FString PackageFilename(Filename);
	const FString BulkFilename = BulkFilenameFor(PackageFilename);
	FJson Document = FJson::object();
	Document["Format"] = FormatName;
	Document["Version"] = FormatVersion;
	Document["Package"] = ToUtf8(InOuter->GetName());
	if (!BulkBytes.empty())
	{
		// Only the bare file name is stored; the loader rebuilds the full path with
		// BulkFilenameFor.
		Document["BulkFile"] = ToUtf8(FPaths::GetCleanFilename(BulkFilename));
	}
	Document["Objects"] = MoveTemp(Objects);
	// Indented with one tab per level and ended with a newline.
	const std::string Text = Document.dump(1, '\t') + "\n";

	// With no bulk bytes, a leftover bulk file from an earlier save is deleted. Otherwise the bulk
	// file is written before the document.
	const bool bBulkWritten = BulkBytes.empty()
		? (!IFileManager::Get().FileExists(*BulkFilename) || IFileManager::Get().Delete(*BulkFilename))
		: WriteBytes(BulkFilename, BulkBytes.data(), int64(BulkBytes.size()));
	if (!bBulkWritten || !WriteBytes(PackageFilename, Text.data(), int64(Text.size())))
	{
		LogRefusal(InOuter, FString::Printf(TEXT("could not write %s"), *PackageFilename), SaveArgs);
		return false;
	}
	// SAVE_KeepDirty leaves the dirty flag as it was.
	if (!(SaveArgs.SaveFlags & SAVE_KeepDirty))
	{
		InOuter->SetDirtyFlag(false);
	}
	InOuter->ClearPackageFlags(PKG_NewlyCreated);
	UE_LOG(LogSavePackage, Log, TEXT("Saved %s (%d objects) to %s"), *InOuter->GetName(), Saved.Num(), Filename);
	return true;
}
