#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

#include <bit>
#include <cstring>
#include <type_traits>

// The bytes of a bulk blob written and read field by field: numbers in little-endian order (the
// byte order of every platform the stand-in builds for), arrays and strings as an int32 count
// followed by their elements, strings as UTF-16 code units. Reading never goes past the blob: a
// read that does not fit fails, and so does every read after it.

static_assert(std::endian::native == std::endian::little, "Bulk blobs are written in little-endian order");

class FBulkByteWriter
{
public:
	template <typename T>
	requires std::is_arithmetic_v<T>
	void Write(T Value)
	{
		const int32 Offset = Bytes.AddUninitialized(static_cast<int32>(sizeof(T)));
		std::memcpy(Bytes.GetData() + Offset, &Value, sizeof(T));
	}

	template <typename T>
	requires std::is_arithmetic_v<T>
	void WriteArray(const TArray<T>& Values)
	{
		Write<int32>(Values.Num());
		const int32 Size = Values.Num() * static_cast<int32>(sizeof(T));
		const int32 Offset = Bytes.AddUninitialized(Size);
		if (Size > 0)
		{
			std::memcpy(Bytes.GetData() + Offset, Values.GetData(), static_cast<size_t>(Size));
		}
	}

	// The first Num components of a vector, in their order.
	template <typename FVectorType>
	void WriteComponents(const FVectorType& Vector, int32 Num)
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Write(Vector[Index]);
		}
	}

	void WriteGuid(const FGuid& Guid)
	{
		Write(Guid.A);
		Write(Guid.B);
		Write(Guid.C);
		Write(Guid.D);
	}

	void WriteString(const FString& Value)
	{
		Write<int32>(Value.Len());
		for (int32 Index = 0; Index < Value.Len(); ++Index)
		{
			Write<uint16>(static_cast<uint16>(Value[Index]));
		}
	}

	const TArray<uint8>& GetBytes() const { return Bytes; }

private:
	TArray<uint8> Bytes;
};

class FBulkByteReader
{
public:
	explicit FBulkByteReader(const TArray<uint8>& InBytes)
		: Bytes(InBytes)
	{
	}

	template <typename T>
	requires std::is_arithmetic_v<T>
	bool Read(T& Out)
	{
		if (!Take(sizeof(T)))
		{
			return false;
		}
		std::memcpy(&Out, Bytes.GetData() + Offset - sizeof(T), sizeof(T));
		return true;
	}

	// A count of elements of at least MinElementSize bytes each that the rest of the blob can hold.
	bool ReadCount(int32& OutNum, int64 MinElementSize)
	{
		int32 Num = 0;
		if (!Read(Num) || Num < 0 || Num > (Bytes.Num() - Offset) / FMath::Max<int64>(MinElementSize, 1))
		{
			bFailed = true;
			return false;
		}
		OutNum = Num;
		return true;
	}

	template <typename T>
	requires std::is_arithmetic_v<T>
	bool ReadArray(TArray<T>& Out)
	{
		int32 Num = 0;
		if (!ReadCount(Num, sizeof(T)))
		{
			return false;
		}
		Out.SetNumUninitialized(Num);
		if (Num > 0)
		{
			std::memcpy(Out.GetData(), Bytes.GetData() + Offset, sizeof(T) * Num);
		}
		Offset += static_cast<int64>(sizeof(T)) * Num;
		return true;
	}

	template <typename FVectorType>
	bool ReadComponents(FVectorType& Vector, int32 Num)
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Read(Vector[Index]);
		}
		return !bFailed;
	}

	bool ReadGuid(FGuid& Out)
	{
		Read(Out.A);
		Read(Out.B);
		Read(Out.C);
		return Read(Out.D);
	}

	bool ReadString(FString& Out)
	{
		int32 Len = 0;
		if (!ReadCount(Len, sizeof(uint16)))
		{
			return false;
		}
		TArray<TCHAR> Chars;
		Chars.SetNumUninitialized(Len);
		for (int32 Index = 0; Index < Len; ++Index)
		{
			uint16 Unit = 0;
			Read(Unit);
			Chars[Index] = static_cast<TCHAR>(Unit);
		}
		Out = FString(Len, Chars.GetData());
		return true;
	}

	bool HasFailed() const { return bFailed; }
	// Whether every byte was read and nothing failed: a blob with bytes left over is not one this
	// reader's caller wrote.
	bool IsCompleteAndValid() const { return !bFailed && Offset == Bytes.Num(); }

private:
	bool Take(size_t Size)
	{
		if (bFailed || static_cast<int64>(Size) > Bytes.Num() - Offset)
		{
			bFailed = true;
			return false;
		}
		Offset += static_cast<int64>(Size);
		return true;
	}

	const TArray<uint8>& Bytes;
	int64 Offset = 0;
	bool bFailed = false;
};
