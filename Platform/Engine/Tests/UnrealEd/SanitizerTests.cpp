/*
 * Checks the object and package name sanitizers against fixed input and expected pairs. Each
 * character of a set must become exactly one underscore in an object name, and a caller-given set
 * must be replaced. Package paths keep their slashes while other listed characters turn into
 * underscores.
 */
#include "CoreMinimal.h"
#include "ObjectTools.h"
#include "PackageTools.h"

#include <gtest/gtest.h>

TEST(ObjectTools, SanitizeObjectNameReplacesEachInvalidCharacter)
{
	// Path separators and '|' included: a name that kept them would be read as a path.
	const FString Invalid = TEXT("\"' ,/.:|&!~\n\r\t@#(){}[]=;^%$`");
	for (const TCHAR Character : Invalid)
	{
		// Putting the character between 'A' and 'B' shows it becomes exactly one underscore,
		// neither dropped nor doubled.
		const FString Name = FString(TEXT("A")) + FString(1, &Character) + TEXT("B");
		// The numeric code is printed because several of these characters, such as newline and
		// tab, would not show in a failure message.
		EXPECT_EQ(ObjectTools::SanitizeObjectName(Name), TEXT("A_B")) << "character " << static_cast<int32>(Character);
	}
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// These cases also fix what is kept: letters, digits, '-', '*', '?', '<', '>', '\\', '+' and
	// non-ASCII letters pass through unchanged, and an empty name stays empty.
	const FCase Cases[] = {
		{TEXT("T_Shirt_3"), TEXT("T_Shirt_3")},
		{TEXT("MI_Wool Blend (2)"), TEXT("MI_Wool_Blend__2_")},
		{TEXT("Mesh/Part-1|x"), TEXT("Mesh_Part-1_x")},
		{TEXT("/Front"), TEXT("_Front")},
		{TEXT("Pkg.Obj:Sub"), TEXT("Pkg_Obj_Sub")},
		{TEXT(" Sleeve "), TEXT("_Sleeve_")},
		{TEXT("*?<>\\+-"), TEXT("*?<>\\+-")},
		{TEXT("Ärmel.v2"), TEXT("Ärmel_v2")},
		{TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ObjectTools::SanitizeObjectName(Case.Input), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Input);
	}
}

TEST(ObjectTools, SanitizeInvalidCharsUsesTheGivenSet)
{
	FString Text = TEXT("a-b+c-d");
	ObjectTools::SanitizeInvalidChars(Text, TEXT("-"));
	EXPECT_EQ(Text, TEXT("a_b+c_d"));
	// Each character of "+a" is replaced, including letters: "a_b+c_d" has its leading 'a' and its
	// '+' turned into '_', giving "__b_c_d".
	ObjectTools::SanitizeInvalidChars(Text, FString(TEXT("+a")));
	EXPECT_EQ(Text, TEXT("__b_c_d"));
}

TEST(PackageTools, SanitizePackageName)
{
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// Package names keep '/' separators and brackets, collapse a doubled slash ("Garments//Shirt"
	// gives "Garments/Shirt"), and turn '.', spaces, control characters and the listed punctuation
	// into '_'.
	const FCase Cases[] = {
		{TEXT("/Game/Garments/Shirt"), TEXT("/Game/Garments/Shirt")},
		{TEXT("/Game/My Garments/Shirt.v2"), TEXT("/Game/My_Garments/Shirt_v2")},
		{TEXT("/Game/A\\B:C*D?E\"F<G>H|I'J,K&L!M~N@O#P"), TEXT("/Game/A_B_C_D_E_F_G_H_I_J_K_L_M_N_O_P")},
		{TEXT("/Game/Tab\tNew\nLine\r"), TEXT("/Game/Tab_New_Line_")},
		{TEXT("/Game/Garments//Shirt"), TEXT("/Game/Garments/Shirt")},
		{TEXT("/Game/(Brackets)[Kept]"), TEXT("/Game/(Brackets)[Kept]")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UPackageTools::SanitizePackageName(Case.Input), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Input);
	}
}
