// Copyright ZEV. All Rights Reserved.

#include "EditorHostOptions.h"

#include <cstdlib>

namespace
{
bool ParsePositiveSeconds(const char* Text, double& OutSeconds)
{
	char* End = nullptr;
	const double Value = std::strtod(Text, &End);
	if (End == Text || *End != '\0' || !(Value > 0.0) || Value > 24.0 * 3600.0)
	{
		return false;
	}
	OutSeconds = Value;
	return true;
}
}

FString GetEditorHostUsage()
{
	return TEXT(
		"Usage: WeftaEditorHost [--project DIR] [--topic NAME] [--timeout SECONDS] [--weld] [--unified-material]\n"
		"Starts the editor with the ZEVWefta plug-in, connects to the design application on the Wefta link,\n"
		"requests an Update and prints what arrived per object type.\n"
		"  --project DIR       the session's project folder (made when missing; default: a fresh temporary folder)\n"
		"  --topic NAME        base topic of the link (default: Wefta)\n"
		"  --timeout SECONDS   longest wait for the design application's answers (default: 20)\n"
		"  --weld              ask for welded vertices\n"
		"  --unified-material  ask for one material for all surfaces\n");
}

bool ParseEditorHostOptions(int32 ArgumentCount, const char* const* Arguments, FEditorHostOptions& OutOptions,
	FString& OutError, bool& bOutHelp)
{
	bOutHelp = false;
	for (int32 Index = 1; Index < ArgumentCount; ++Index)
	{
		const FString Argument(Arguments[Index]);
		const char* Value = Index + 1 < ArgumentCount ? Arguments[Index + 1] : nullptr;
		if (Argument == TEXT("--help") || Argument == TEXT("-h"))
		{
			bOutHelp = true;
			return false;
		}
		if (Argument == TEXT("--weld"))
		{
			OutOptions.bWeld = true;
		}
		else if (Argument == TEXT("--unified-material"))
		{
			OutOptions.bUnifiedMaterial = true;
		}
		else if (Argument == TEXT("--project") || Argument == TEXT("--topic"))
		{
			if (Value == nullptr || *Value == '\0')
			{
				OutError = FString::Printf(TEXT("%s needs a value"), *Argument);
				return false;
			}
			(Argument == TEXT("--project") ? OutOptions.ProjectDir : OutOptions.Topic) = FString(Value);
			++Index;
		}
		else if (Argument == TEXT("--timeout"))
		{
			if (Value == nullptr || !ParsePositiveSeconds(Value, OutOptions.TimeoutSeconds))
			{
				OutError = TEXT("--timeout needs a positive number of seconds");
				return false;
			}
			++Index;
		}
		else
		{
			OutError = FString::Printf(TEXT("unexpected argument '%s'"), *Argument);
			return false;
		}
	}
	return true;
}
