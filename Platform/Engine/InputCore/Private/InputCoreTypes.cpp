// Copyright ZEV. All Rights Reserved.

#include "InputCoreTypes.h"

#include "Modules/ModuleManager.h"

// Stringizes the member name, so each key is named after its identifier: ZEV_DEFINE_KEY(F5)
// defines EKeys::F5, named "F5".
#define ZEV_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));
ZEV_DEFINE_KEY(A)
ZEV_DEFINE_KEY(B)
ZEV_DEFINE_KEY(C)
ZEV_DEFINE_KEY(D)
ZEV_DEFINE_KEY(E)
ZEV_DEFINE_KEY(F)
ZEV_DEFINE_KEY(G)
ZEV_DEFINE_KEY(H)
ZEV_DEFINE_KEY(I)
ZEV_DEFINE_KEY(J)
ZEV_DEFINE_KEY(K)
ZEV_DEFINE_KEY(L)
ZEV_DEFINE_KEY(M)
ZEV_DEFINE_KEY(N)
ZEV_DEFINE_KEY(O)
ZEV_DEFINE_KEY(P)
ZEV_DEFINE_KEY(Q)
ZEV_DEFINE_KEY(R)
ZEV_DEFINE_KEY(S)
ZEV_DEFINE_KEY(T)
ZEV_DEFINE_KEY(U)
ZEV_DEFINE_KEY(V)
ZEV_DEFINE_KEY(W)
ZEV_DEFINE_KEY(X)
ZEV_DEFINE_KEY(Y)
ZEV_DEFINE_KEY(Z)
ZEV_DEFINE_KEY(Zero)
ZEV_DEFINE_KEY(One)
ZEV_DEFINE_KEY(Two)
ZEV_DEFINE_KEY(Three)
ZEV_DEFINE_KEY(Four)
ZEV_DEFINE_KEY(Five)
ZEV_DEFINE_KEY(Six)
ZEV_DEFINE_KEY(Seven)
ZEV_DEFINE_KEY(Eight)
ZEV_DEFINE_KEY(Nine)
ZEV_DEFINE_KEY(F1)
ZEV_DEFINE_KEY(F2)
ZEV_DEFINE_KEY(F3)
ZEV_DEFINE_KEY(F4)
ZEV_DEFINE_KEY(F5)
ZEV_DEFINE_KEY(F6)
ZEV_DEFINE_KEY(F7)
ZEV_DEFINE_KEY(F8)
ZEV_DEFINE_KEY(F9)
ZEV_DEFINE_KEY(F10)
ZEV_DEFINE_KEY(F11)
ZEV_DEFINE_KEY(F12)
ZEV_DEFINE_KEY(Enter)
ZEV_DEFINE_KEY(Escape)
ZEV_DEFINE_KEY(Tab)
ZEV_DEFINE_KEY(BackSpace)
ZEV_DEFINE_KEY(Delete)
ZEV_DEFINE_KEY(SpaceBar)
ZEV_DEFINE_KEY(Left)
ZEV_DEFINE_KEY(Right)
ZEV_DEFINE_KEY(Up)
ZEV_DEFINE_KEY(Down)
ZEV_DEFINE_KEY(Home)
ZEV_DEFINE_KEY(End)
ZEV_DEFINE_KEY(LeftShift)
ZEV_DEFINE_KEY(RightShift)
ZEV_DEFINE_KEY(LeftControl)
ZEV_DEFINE_KEY(RightControl)
ZEV_DEFINE_KEY(LeftAlt)
ZEV_DEFINE_KEY(RightAlt)
ZEV_DEFINE_KEY(LeftCommand)
ZEV_DEFINE_KEY(RightCommand)
ZEV_DEFINE_KEY(LeftMouseButton)
ZEV_DEFINE_KEY(RightMouseButton)
ZEV_DEFINE_KEY(MiddleMouseButton)
ZEV_DEFINE_KEY(MouseX)
ZEV_DEFINE_KEY(MouseY)
#undef ZEV_DEFINE_KEY
const FKey EKeys::Platform_Delete(TEXT("Delete"));
// Default-constructed, so its name is NAME_None: it equals FKey() and IsValid returns false for
// it.
const FKey EKeys::Invalid;

namespace
{
// Holds every key the macro above defines, by address. Platform_Delete is not listed, but it
// shares Delete's name, so it still counts as valid.
const FKey* const KnownKeys[] = {&EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E, &EKeys::F, &EKeys::G, &EKeys::H,
	&EKeys::I, &EKeys::J, &EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O, &EKeys::P, &EKeys::Q, &EKeys::R,
	&EKeys::S, &EKeys::T, &EKeys::U, &EKeys::V, &EKeys::W, &EKeys::X, &EKeys::Y, &EKeys::Z, &EKeys::Zero, &EKeys::One,
	&EKeys::Two, &EKeys::Three, &EKeys::Four, &EKeys::Five, &EKeys::Six, &EKeys::Seven, &EKeys::Eight, &EKeys::Nine,
	&EKeys::F1, &EKeys::F2, &EKeys::F3, &EKeys::F4, &EKeys::F5, &EKeys::F6, &EKeys::F7, &EKeys::F8, &EKeys::F9,
	&EKeys::F10, &EKeys::F11, &EKeys::F12, &EKeys::Enter, &EKeys::Escape, &EKeys::Tab, &EKeys::BackSpace,
	&EKeys::Delete, &EKeys::SpaceBar, &EKeys::Left, &EKeys::Right, &EKeys::Up, &EKeys::Down, &EKeys::Home, &EKeys::End,
	&EKeys::LeftShift, &EKeys::RightShift, &EKeys::LeftControl, &EKeys::RightControl, &EKeys::LeftAlt, &EKeys::RightAlt,
	&EKeys::LeftCommand, &EKeys::RightCommand, &EKeys::LeftMouseButton, &EKeys::RightMouseButton,
	&EKeys::MiddleMouseButton, &EKeys::MouseX, &EKeys::MouseY};
}

// A key is valid when its name is non-empty and matches a known key, found by a linear scan. The
// match is by name, so FKey(TEXT("Enter")) is valid and FKey(TEXT("Return")) is not.
bool FKey::IsValid() const
{
	if (KeyName.IsNone())
	{
		return false;
	}
	for (const FKey* Known : KnownKeys)
	{
		if (Known->KeyName == KeyName)
		{
			return true;
		}
	}
	return false;
}

bool FKey::IsModifierKey() const
{
	// Keys are compared by name, so the shift, control, alt and command keys of either side count,
	// as does any FKey built from one of those names; mouse buttons do not.
	return *this == EKeys::LeftShift || *this == EKeys::RightShift || *this == EKeys::LeftControl ||
		*this == EKeys::RightControl || *this == EKeys::LeftAlt || *this == EKeys::RightAlt ||
		*this == EKeys::LeftCommand || *this == EKeys::RightCommand;
}

// The module has no start-up or shut-down code of its own.
IMPLEMENT_MODULE(FDefaultModuleImpl, InputCore)
