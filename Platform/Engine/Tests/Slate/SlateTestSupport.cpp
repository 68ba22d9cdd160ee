// Copyright ZEV. All Rights Reserved.

#include "SlateTestSupport.h"

#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Modules/ModuleManager.h"

#include <filesystem>
#include <string>

#include <unistd.h>

FScopedTempFolder::FScopedTempFolder()
{
	// mkdtemp replaces the trailing XXXXXX in place and creates the folder. The buffer must
	// therefore be writable, and afterwards it holds the final name. A failure stops the process
	// through checkf.
	std::string Pattern = (std::filesystem::temp_directory_path() / "zev-slate-XXXXXX").string();
	checkf(mkdtemp(Pattern.data()) != nullptr, TEXT("No temporary folder"));
	Path = FString(Pattern.c_str());
}

FScopedTempFolder::~FScopedTempFolder()
{
	std::error_code Ignored;
	// The error_code overload reports failures through Ignored instead of throwing, so the
	// destructor never throws.
	std::filesystem::remove_all(std::string(TCHAR_TO_UTF8(*Path)), Ignored);
}

FString FScopedTempFolder::WritePng(const FString& FileName, int32 Width, int32 Height) const
{
	TArray<uint8> Pixels;
	// Four zero bytes per pixel at 8 bits per channel: 40 × 24 gives 3840 bytes, all pixels zero.
	Pixels.SetNumZeroed(Width * Height * 4);
	IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
	TSharedPtr<IImageWrapper> Wrapper = Module.CreateImageWrapper(EImageFormat::PNG);
	// verify evaluates its argument even in builds where checks are compiled out, so the encoding
	// and the save always run.
	verify(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), Width, Height, ERGBFormat::RGBA, 8));
	const FString FilePath = Path / FileName;
	verify(FFileHelper::SaveArrayToFile(Wrapper->GetCompressed(), *FilePath));
	return FilePath;
}
