/*
 * Parses the line-based text of a Substance archive into graph descriptions. A header line with
 * the magic word and version comes first. Each graph then runs from "graph <id>" through "input"
 * and "output" lines to "end", and "end" also adds "$outputsize" when the graph lacks it. Blank
 * lines and lines starting with '#' are skipped. The first line that fits no rule stops parsing,
 * and ReadPackage then returns a package with no graphs rather than a partial one.
 */
#include "SubstanceAir/SubstanceAirPackage.h"

#include "SubstanceCoreLog.h"

#include <sstream>
#include <string>

namespace SubstanceAir
{
namespace
{
constexpr const char* ArchiveMagic = "sbsar-zev";
constexpr int32 ArchiveVersion = 1;

FString ToFString(const std::string& Text)
{
	return FString(UTF8_TO_TCHAR(Text.c_str()));
}

bool ReadInput(std::istringstream& Line, FInputDesc& OutInput)
{
	std::string Identifier;
	std::string Type;
	// For example, "input roughness float 0.5" gives a float input with one component.
	if (!(Line >> Identifier >> Type) || (Type != "int" && Type != "float"))
	{
		return false;
	}
	OutInput.Identifier = ToFString(Identifier);
	OutInput.Type = Type == "int" ? EInputType::Integer : EInputType::Float;
	float Component = 0.0f;
	while (Line >> Component)
	{
		OutInput.DefaultValue.Add(Component);
	}
	const int32 Count = OutInput.DefaultValue.Num();
	// eof confirms that every token after the type was a number: "input tiles int 2 x" stops at
	// "x" and fails. No components, or more than four, also fail.
	return Line.eof() && Count >= 1 && Count <= 4;
}

// The graph's inputs with "$outputsize" added when the archive does not list it.
void AddOutputSizeInput(FGraphDesc& Graph)
{
	// An archive that lists "$outputsize" itself keeps its own type and default.
	if (!Graph.FindInput(OutputSizeInput))
	{
		FInputDesc OutputSize;
		OutputSize.Identifier = OutputSizeInput;
		OutputSize.Type = EInputType::Integer;
		OutputSize.DefaultValue = {
			static_cast<float>(DefaultOutputSizeLog2), static_cast<float>(DefaultOutputSizeLog2)};
		Graph.Inputs.Add(OutputSize);
	}
}

// Parses the archive's lines; false (with the reason) at the first line that does not fit.
bool ParseArchive(const std::string& Text, FPackageDesc& OutPackage, FString& OutError)
{
	std::istringstream Lines(Text);
	std::string LineText;
	int32 LineNumber = 0;
	bool bHeaderRead = false;
	FGraphDesc* Graph = nullptr;
	while (std::getline(Lines, LineText))
	{
		++LineNumber;
		std::istringstream Line(LineText);
		std::string Keyword;
		if (!(Line >> Keyword) || Keyword[0] == '#')
		{
			continue;
		}
		bool bLineRead = false;
		if (!bHeaderRead)
		{
			int32 Version = 0;
			// Any other magic word or version fails this line, and so ends the parse.
			bLineRead = Keyword == ArchiveMagic && (Line >> Version) && Version == ArchiveVersion;
			bHeaderRead = bLineRead;
		}
		else if (Keyword == "graph" && !Graph)
		{
			// A second "graph" line before "end" matches no branch and fails.
			std::string Identifier;
			bLineRead = static_cast<bool>(Line >> Identifier);
			Graph = &OutPackage.Graphs.AddDefaulted_GetRef();
			Graph->Identifier = ToFString(Identifier);
		}
		else if (Keyword == "input" && Graph)
		{
			FInputDesc Input;
			// An identifier the graph already lists fails the line.
			bLineRead = ReadInput(Line, Input) && !Graph->FindInput(Input.Identifier);
			Graph->Inputs.Add(Input);
		}
		else if (Keyword == "output" && Graph)
		{
			std::string Identifier;
			bLineRead = static_cast<bool>(Line >> Identifier);
			Graph->Outputs.Add({ToFString(Identifier)});
		}
		else if (Keyword == "end" && Graph)
		{
			AddOutputSizeInput(*Graph);
			Graph = nullptr;
			bLineRead = true;
		}
		if (!bLineRead)
		{
			OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *ToFString(LineText));
			return false;
		}
	}
	// An archive with only a header passes and describes no graphs.
	if (!bHeaderRead || Graph)
	{
		OutError = bHeaderRead ? TEXT("the last graph has no end") : TEXT("no archive header");
		return false;
	}
	return true;
}
} // namespace

const FInputDesc* FGraphDesc::FindInput(const FString& InputIdentifier) const
{
	return Inputs.FindByPredicate([&InputIdentifier](const FInputDesc& Input) {
		return Input.Identifier == InputIdentifier;
	});
}

TSharedPtr<FPackageDesc> ReadPackage(const uint8* Bytes, int32 ByteCount)
{
	if (!Bytes || ByteCount <= 0)
	{
		return nullptr;
	}
	int32 TextLength = 0;
	// Only bytes before the first NUL are read: with ByteCount 10 and a NUL at index 9, the text
	// is 9 bytes.
	while (TextLength < ByteCount && Bytes[TextLength] != 0)
	{
		++TextLength;
	}
	const std::string Text(reinterpret_cast<const char*>(Bytes), TextLength);

	TSharedPtr<FPackageDesc> Package = MakeShared<FPackageDesc>();
	FString Error;
	if (!ParseArchive(Text, *Package, Error))
	{
		UE_LOG(LogSubstanceCore, Warning, TEXT("Not a readable Substance archive (%s); it holds no graph"), *Error);
		Package->Graphs.Empty();
	}
	return Package;
}
} // namespace SubstanceAir
