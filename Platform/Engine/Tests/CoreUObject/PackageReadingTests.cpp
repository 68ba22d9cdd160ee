/*
 * These tests check how the reader handles package files written by hand. A value that does not
 * fit its property is skipped: the property keeps its constructor default, the rest of the object
 * is still read, and a LogLinker warning names what was skipped. A file that is not a package, has
 * another format string or has a higher version is refused whole, and no package is left in
 * memory. The fixture mounts /PackageTest/ on a temporary Content folder, so a package name maps
 * to a file under that folder.
 */
#include "PackageTestFixture.h"

// Files written by hand or by another version: what a reader keeps, skips and refuses.

class FPackageReadingTest : public FPackageFileTest
{
protected:
	// RelativePath is taken from the mounted Content folder, so "Odd.uasset" is the file for
	// package /PackageTest/Odd.
	void WritePackageFile(const TCHAR* RelativePath, const TCHAR* Text)
	{
		Directory.WriteFile(FString(TEXT("Content/")) + RelativePath, Text);
	}
};

TEST_F(FPackageReadingTest, ValuesThatDoNotFitKeepTheirDefaultsAndTheRestIsRead)
{
	WritePackageFile(TEXT("Odd.uasset"), TEXT(R"({
	"Format": "ZEVWefta package",
	"Version": 1,
	"Package": "/PackageTest/Odd",
	"Objects": [
		{
			"Name": "Odd", "Class": "/Script/CoreUObjectTests.PackageTestAsset", "Outer": null, "Flags": ["Public"],
			"Properties": {
				"Int32Value": 12,
				"Int8Value": 300,
				"UInt16Value": -1,
				"Shade": "Shiny",
				"Text": 5,
				"NoLongerDeclared": 1,
				"Numbers": [1, "two", 3],
				"Location": {"X": 1.0},
				"InnerRef": "/PackageTest/Odd.Odd:Missing",
				"TransientNumber": 99
			}
		},
		{ "Name": "Ghost", "Class": "/Script/CoreUObjectTests.NoSuchClass", "Outer": null, "Flags": [] }
	]
})"));
	// The capture starts after the file is written and before the load, so it holds only the
	// reader's warnings.
	FLogCapture Log(TEXT("LogLinker"));

	UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, TEXT("/PackageTest/Odd.Odd"));

	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->Int32Value, 12);
	EXPECT_EQ(Asset->Int8Value, 0) << "out of range";
	EXPECT_EQ(Asset->UInt16Value, 0) << "negative for an unsigned property";
	EXPECT_EQ(Asset->Shade, EPackageTestShade::Matte) << "no such enumerator";
	EXPECT_EQ(Asset->Text, TEXT("")) << "a number for a string";
	// "two" becomes 0 in place, so 3 stays at index 2 and the array keeps its length of three.
	EXPECT_EQ(Asset->Numbers, TArray<int32>({1, 0, 3})) << "the element that does not fit keeps its place";
	// Only X is given, so the whole vector is rejected; it does not become (1, 0, 0).
	EXPECT_EQ(Asset->Location, FVector::ZeroVector) << "a vector needs all its members";
	EXPECT_EQ(Asset->InnerRef, nullptr);
	// The file holds 99, but the constructor's 7 stays.
	EXPECT_EQ(Asset->TransientNumber, 7) << "transient properties are never read";
	// An object whose class cannot be found is not created, yet the other object in the same file
	// still loads.
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("/PackageTest/Odd.Ghost")), nullptr);
	// Each name only has to appear inside some warning line; "Numbers[1]" checks that the warning
	// names the element's index.
	for (const TCHAR* Named : {TEXT("Int8Value"), TEXT("UInt16Value"), TEXT("Shade"), TEXT("Text"),
			 TEXT("NoLongerDeclared"), TEXT("Numbers[1]"), TEXT("Location"), TEXT("Odd.Odd:Missing"),
			 TEXT("TransientNumber"), TEXT("NoSuchClass")})
	{
		EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, Named)) << "no warning names " << TCHAR_TO_UTF8(Named);
	}
}

TEST_F(FPackageReadingTest, AFileThatIsNotAPackageOrIsOfANewerVersionIsNotRead)
{
	WritePackageFile(TEXT("Text.uasset"), TEXT("just some text"));
	WritePackageFile(TEXT("Other.uasset"), TEXT(R"({"Format": "something else", "Version": 1, "Objects": []})"));
	WritePackageFile(TEXT("Newer.uasset"), TEXT(R"({"Format": "ZEVWefta package", "Version": 2, "Objects": []})"));
	FLogCapture Log(TEXT("LogLinker"));

	for (const TCHAR* Name : {TEXT("/PackageTest/Text"), TEXT("/PackageTest/Other"), TEXT("/PackageTest/Newer")})
	{
		// A refused file must not leave a half-made package registered under the name.
		EXPECT_EQ(LoadPackage(nullptr, Name, LOAD_None), nullptr) << TCHAR_TO_UTF8(Name);
		EXPECT_EQ(FindPackage(nullptr, Name), nullptr) << TCHAR_TO_UTF8(Name);
	}
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("Text.uasset' is not a package file")));
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("Other.uasset' is not a package file")));
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("newer version")));
}
