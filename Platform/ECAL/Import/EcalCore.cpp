/*
 * Forwards eCAL's process-level calls to the library's entry table, loading it on first use. When
 * the library cannot be loaded, Initialize returns -1, Finalize returns 1 and IsInitialized
 * returns false, without calling into the library.
 */
#include <ecal/ecal_core.h>

#include "CoreLoader.h"

namespace eCAL
{
int Initialize(int argc_, char** argv_, const char* unit_name_, unsigned int components_)
{
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::Initialize");
	return Table != nullptr ? Table->Initialize(argc_, argv_, unit_name_, components_) : -1;
}

int Initialize(std::vector<std::string> args_, const char* unit_name_, unsigned int components_)
{
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::Initialize");
	if (Table == nullptr)
	{
		return -1;
	}
	// The pointers borrow args_'s strings, which live until the call returns.
	std::vector<const char*> Arguments;
	Arguments.reserve(args_.size());
	for (const std::string& Argument : args_)
	{
		Arguments.push_back(Argument.c_str());
	}
	return Table->Initialize(static_cast<int>(Arguments.size()), Arguments.data(), unit_name_, components_);
}

int Finalize(unsigned int components_)
{
	// Without the library nothing can have been initialised.
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::Finalize");
	return Table != nullptr ? Table->Finalize(components_) : 1;
}

bool IsInitialized()
{
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::IsInitialized");
	return Table != nullptr && Table->IsInitialized() != 0;
}
} // namespace eCAL
