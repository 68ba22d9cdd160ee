/*
 * Loads a package from its JSON package file, and answers questions about a package file's objects
 * without loading it. A load runs in fixed phases. First the document is read and checked. Next
 * every object entry is made, or matched to an existing object, in file order. Then properties are
 * read into each made object, bulk blobs are handed out from the side file, and each object is
 * queued for PostLoad. A thread-local depth counter lets a reference load another package while
 * the outer load is still reading, and the queued PostLoad calls run only when the outermost load
 * ends.
 */
#include "Serialization/PackageLoad.h"

#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Serialization/PackageFileFormat.h"
#include "Serialization/PropertyJson.h"
#include "UObject/BulkBlobs.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"

using namespace UE::CoreUObject::PackageFile;

namespace
{
// Packages loaded for references load while the first is still reading;
// every loaded object gets PostLoad once the outermost load is done.
struct FLoadState
{
	// Counts the FLoadScope instances alive on this thread; for example, package A reading a
	// reference that loads B has depth 2 while B is reading.
	int32 Depth = 0;
	// Objects from the outer load and every nested one, in queue order; a nested load's objects
	// are added before the outer package's, since its scope ends first.
	TArray<UObject*> AwaitingPostLoad;
};

// thread_local, so loads on separate threads keep separate depths and queues.
thread_local FLoadState LoadState;

class FLoadScope
{
public:
	FLoadScope() { ++LoadState.Depth; }
	~FLoadScope()
	{
		// Only the scope that takes depth from 1 to 0 runs the pass; a nested scope going from 2
		// to 1 leaves its objects queued for the outer one.
		if (--LoadState.Depth > 0)
		{
			return;
		}
		// PostLoad may load more; those objects join the list.
		++LoadState.Depth;
		// Num() is re-read on every turn, so objects appended by loads that PostLoad starts are
		// handled in this same pass; a range-for over a growing array would not be.
		for (int32 Index = 0; Index < LoadState.AwaitingPostLoad.Num(); ++Index)
		{
			UObject* Object = LoadState.AwaitingPostLoad[Index];
			Object->PostLoad();
			Object->ClearFlags(RF_NeedPostLoad);
			Object->SetFlags(RF_LoadCompleted);
		}
		// Every queued object has had PostLoad by now; Reset empties the queue for the next
		// outermost load on this thread.
		LoadState.AwaitingPostLoad.Reset();
		// Undoes the raise made before the pass, leaving depth at 0.
		--LoadState.Depth;
	}
};

// Returns false, after logging, on an unreadable file, text that does not parse, a wrong Format, a
// missing Objects array, or a Version above FormatVersion.
bool ReadDocument(const FString& Filename, FJson& OutDocument)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Filename))
	{
		UE_LOG(LogLinker, Warning, TEXT("Failed to read package file '%s'"), *Filename);
		return false;
	}
	// With exceptions off, malformed text yields a discarded value instead of throwing; that value
	// is caught by the first test below.
	OutDocument = FJson::parse(Bytes.GetData(), Bytes.GetData() + Bytes.Num(), nullptr, false);
	if (OutDocument.is_discarded() || !OutDocument.is_object() || OutDocument.value("Format", "") != FormatName ||
		!OutDocument["Objects"].is_array())
	{
		UE_LOG(LogLinker, Warning, TEXT("'%s' is not a package file"), *Filename);
		return false;
	}
	// A missing Version reads as 0 and is accepted.
	if (OutDocument.value("Version", 0) > FormatVersion)
	{
		UE_LOG(LogLinker, Warning, TEXT("'%s' was written by a newer version (%d) of the package format"), *Filename,
			OutDocument.value("Version", 0));
		return false;
	}
	return true;
}

// A missing key and a non-string value both give an empty string, so callers treat empty as
// absent.
FString StringField(const FJson& Object, const char* Key)
{
	const auto Found = Object.find(Key);
	return Found != Object.end() && Found->is_string() ? FromUtf8(Found->get<std::string>()) : FString();
}

// Inverse of the saver's WriteFlags: each string is matched against the SavedFlags table and OR'd
// in; unknown names and non-string items are ignored.
EObjectFlags ReadFlags(const FJson& Entry)
{
	EObjectFlags Flags = RF_NoFlags;
	const auto Found = Entry.find("Flags");
	if (Found == Entry.end() || !Found->is_array())
	{
		return Flags;
	}
	for (const FJson& Name : *Found)
	{
		for (const FSavedFlag& Saved : SavedFlags)
		{
			if (Name.is_string() && Name.get<std::string>() == Saved.Name)
			{
				Flags |= Saved.Flag;
			}
		}
	}
	return Flags;
}

// References of the package being read: its own objects exist already; other
// packages are loaded on demand.
class FLoadReferencePaths final : public IObjectPathReader
{
public:
	FLoadReferencePaths(const FString& InPackageName, const FString& InFilename)
		: PackageName(InPackageName)
		, Filename(InFilename)
	{
	}

	// Returns null after logging when nothing is found; ReadObjectReference then clears the
	// reference.
	UObject* ResolvePath(const FString& ObjectPath) override
	{
		UObject* Found = StaticFindObject(nullptr, nullptr, *ObjectPath);
		const FString OtherPackage = FPackageName::ObjectPathToPackageName(ObjectPath);
		// Another package is loaded only when the object is missing, its package is not this one,
		// and that package is not already in memory. The own package is never reloaded, because
		// its objects were all made before any property is read.
		if (Found == nullptr && !OtherPackage.Equals(PackageName, ESearchCase::IgnoreCase) &&
			FindPackage(nullptr, *OtherPackage) == nullptr && LoadPackage(nullptr, *OtherPackage, LOAD_None))
		{
			Found = StaticFindObject(nullptr, nullptr, *ObjectPath);
		}
		if (Found == nullptr)
		{
			UE_LOG(LogLinker, Warning, TEXT("%s: Failed to find object '%s'; the reference is cleared"), *Filename,
				*ObjectPath);
		}
		return Found;
	}

private:
	// Used to stop the own package from being loaded again while it reads.
	FString PackageName;
	FString Filename;
};

// Makes the saved object, or takes the one its outer's constructor made under that name.
UObject* MakeObject(const FJson& Entry, UPackage* Package, const FString& Filename)
{
	const FString Name = StringField(Entry, "Name");
	const FString ClassPath = StringField(Entry, "Class");
	const FString OuterPath = StringField(Entry, "Outer");
	// An empty Outer means a direct child of the package; any other outer must already exist,
	// which holds because the saver writes outers before their inners.
	UObject* Outer = OuterPath.IsEmpty() ? Package : StaticFindObject(nullptr, nullptr, *OuterPath);
	UClass* Class = ClassPath.IsEmpty() ? nullptr : FindObject<UClass>(nullptr, *ClassPath);
	// The outer must sit in this package, so an entry cannot place an object inside another
	// package.
	if (Name.IsEmpty() || Outer == nullptr || Outer->GetOutermost() != Package)
	{
		UE_LOG(LogLinker, Warning, TEXT("%s: the object '%s' has no outer in the package; it is skipped"), *Filename,
			*Name);
		return nullptr;
	}
	// Abstract classes cannot be instantiated, so their entries are dropped too.
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogLinker, Warning, TEXT("%s: Failed to find class '%s' of '%s'; the object is skipped"), *Filename,
			*ClassPath, *Name);
		return nullptr;
	}
	// RF_NeedPostLoad is what FLoadScope clears after PostLoad; saved flags are added on top of
	// it.
	const EObjectFlags Flags = ReadFlags(Entry) | RF_WasLoaded | RF_NeedPostLoad;
	// Reuses an object already at that name under the outer, but only when its class matches
	// exactly; a subclass or superclass counts as a mismatch.
	if (UObject* Existing = StaticFindObjectFast(nullptr, Outer, FName(Name)))
	{
		if (Existing->GetClass() != Class)
		{
			UE_LOG(LogLinker, Warning, TEXT("%s: '%s' exists as %s; the saved %s is skipped"), *Filename,
				*Existing->GetPathName(), *Existing->GetClass()->GetName(), *Class->GetName());
			return nullptr;
		}
		// SetFlags only adds flags, so flags the existing object had stay set.
		Existing->SetFlags(Flags);
		return Existing;
	}
	return NewObject<UObject>(Outer, Class, FName(Name), Flags);
}

// Each key of the BulkData object names a blob whose Offset and Size (0 when missing) locate it in
// the bulk file's bytes.
FBulkBlobReader ReadBlobs(const FJson& Entry, const TArray<uint8>& BulkBytes, const FString& Filename)
{
	FBulkBlobReader Reader;
	const auto Found = Entry.find("BulkData");
	if (Found == Entry.end() || !Found->is_object())
	{
		return Reader;
	}
	for (auto It = Found->begin(); It != Found->end(); ++It)
	{
		const uint64 Offset = It->value("Offset", uint64(0));
		const uint64 Size = It->value("Size", uint64(0));
		// The second test catches uint64 wrap-around: Offset 10 with Size 2^64-4 sums to 6, which
		// passes the first test. If the bulk file could not be read, BulkBytes is empty and every
		// blob with a nonzero size is skipped.
		if (Offset + Size > uint64(BulkBytes.Num()) || Offset + Size < Offset)
		{
			UE_LOG(LogLinker, Warning, TEXT("%s: the bulk blob '%s' lies outside the bulk file; it is skipped"),
				*Filename, UTF8_TO_TCHAR(It.key().c_str()));
			continue;
		}
		// Offset+Size fits within Num() without wrapping, so Size fits int32 and the cast keeps it
		// whole; the slice is copied into the reader.
		Reader.Add(FromUtf8(It.key()), TArray<uint8>(BulkBytes.GetData() + Offset, int32(Size)));
	}
	return Reader;
}
}

namespace UE::CoreUObject::PackageFile
{
// LoadFlags is not used.
UPackage* LoadPackageFile(const FString& LongPackageName, uint32 LoadFlags)
{
	(void)LoadFlags;
	FString Filename;
	// A missing file returns null without a log, as the header says.
	if (!FPackageName::DoesPackageExist(LongPackageName, &Filename))
	{
		return nullptr;
	}
	FJson Document;
	if (!ReadDocument(Filename, Document))
	{
		return nullptr;
	}

	// Made only after the document passes its checks, and before any object is made, so loads
	// started while reading properties are nested inside it. On return its destructor runs the
	// queued PostLoad calls when this is the outermost load.
	FLoadScope Scope;
	UPackage* Package = CreatePackage(*LongPackageName);
	// The package comes from disk, so it is not marked as newly created.
	Package->ClearPackageFlags(PKG_NewlyCreated);
	const FJson& Entries = Document["Objects"];
	// Holds pointers into Document's Objects array; Document outlives both loops below, so they
	// stay valid.
	TArray<TPair<UObject*, const FJson*>> Loaded;
	// All objects are made before any property is read, so references between objects of this
	// package resolve whatever their order in the file.
	for (const FJson& Entry : Entries)
	{
		if (UObject* Object = Entry.is_object() ? MakeObject(Entry, Package, Filename) : nullptr)
		{
			Loaded.Add(TPair<UObject*, const FJson*>(Object, &Entry));
		}
	}

	FLoadReferencePaths Paths(LongPackageName, Filename);
	FJsonReadContext Context{Paths, Filename, {}};
	for (const TPair<UObject*, const FJson*>& Pair : Loaded)
	{
		const auto Properties = Pair.Value->find("Properties");
		if (Properties != Pair.Value->end() && Properties->is_object())
		{
			// Starts the trail at the object's name, so warnings read like "Mesh.Materials[2]".
			Context.Trail = Pair.Key->GetName();
			ReadProperties(Pair.Key->GetClass(), Pair.Key, *Properties, Context);
		}
	}

	TArray<uint8> BulkBytes;
	const FString BulkFile = StringField(Document, "BulkFile");
	// The bulk file's path is derived from the package file name; the stored BulkFile name appears
	// only in the log. On failure BulkBytes stays empty.
	if (!BulkFile.IsEmpty() && !FFileHelper::LoadFileToArray(BulkBytes, *BulkFilenameFor(Filename)))
	{
		UE_LOG(LogLinker, Warning, TEXT("%s: Failed to read the bulk file '%s'"), *Filename, *BulkFile);
	}
	// Every made object gets LoadBulkBlobs, even with an empty reader, and is then queued for
	// PostLoad.
	for (const TPair<UObject*, const FJson*>& Pair : Loaded)
	{
		Pair.Key->LoadBulkBlobs(ReadBlobs(*Pair.Value, BulkBytes, Filename));
		LoadState.AwaitingPostLoad.Add(Pair.Key);
	}
	// Reading properties into a freshly loaded package must not leave it marked as changed.
	Package->SetDirtyFlag(false);
	UE_LOG(LogLinker, Log, TEXT("Loaded %s (%d objects) from %s"), *LongPackageName, Loaded.Num(), *Filename);
	return Package;
}
}

namespace UE::CoreUObject
{
// Parses the whole file on every call and rebuilds each entry's object path, comparing without
// regard to case.
bool DoesPackageFileContainObject(const FString& ObjectPath)
{
	FString Filename;
	const FString PackageName = FPackageName::ObjectPathToPackageName(ObjectPath);
	FJson Document;
	if (!FPackageName::DoesPackageExist(PackageName, &Filename) || !ReadDocument(Filename, Document))
	{
		return false;
	}
	for (const FJson& Entry : Document["Objects"])
	{
		if (!Entry.is_object())
		{
			continue;
		}
		const FString Outer = StringField(Entry, "Outer");
		const FString Name = StringField(Entry, "Name");
		// A top-level entry gives "Pkg.Name". An outer without a colon is top-level, so an inner
		// of it gives "Pkg.Outer:Name". Deeper outers already hold a colon and give
		// "Pkg.Outer:Inner.Name".
		const FString Path = Outer.IsEmpty() ? PackageName + TEXT(".") + Name
											 : Outer + (Outer.Contains(TEXT(":")) ? TEXT(".") : TEXT(":")) + Name;
		if (Path.Equals(ObjectPath, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

// Appends to Out without emptying it, and lists only entries with no outer, each with its name,
// class path and flags.
bool ReadPackageFileTopLevelObjects(const FString& LongPackageName, TArray<FPackageFileObject>& Out)
{
	FString Filename;
	FJson Document;
	if (!FPackageName::DoesPackageExist(LongPackageName, &Filename) || !ReadDocument(Filename, Document) ||
		!Document["Objects"].is_array())
	{
		return false;
	}
	for (const FJson& Entry : Document["Objects"])
	{
		if (Entry.is_object() && StringField(Entry, "Outer").IsEmpty())
		{
			Out.Add({StringField(Entry, "Name"), StringField(Entry, "Class"), ReadFlags(Entry)});
		}
	}
	return true;
}
}
