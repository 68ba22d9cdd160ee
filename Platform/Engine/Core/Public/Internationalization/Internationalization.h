#pragma once

#include "Internationalization/Text.h"

// Localisable text literals. LOCTEXT takes its namespace from LOCTEXT_NAMESPACE,
// defined by the source file:
//   #define LOCTEXT_NAMESPACE "ZEVWeftaEditor"
//   ... LOCTEXT("OpenWindow", "Open the window") ...
//   #undef LOCTEXT_NAMESPACE
#define LOCTEXT(InKey, InTextLiteral)                                                                                  \
	FText::AsLocalizable_Advanced(TEXT(LOCTEXT_NAMESPACE), TEXT(InKey), TEXT(InTextLiteral))
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral)                                                                   \
	FText::AsLocalizable_Advanced(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
