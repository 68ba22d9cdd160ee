#pragma once

#include "CoreMinimal.h"

#include <bit>
#include <cstring>
#include <limits>

// Samples are written in the machine's byte order, which the layout fixes as little-endian.
static_assert(std::endian::native == std::endian::little, "Geometry cache samples are little-endian");

// Writes a sample's bytes into room made for all of them at once: plain values byte by byte and
// quantised values packed bit by bit, least significant bit first. A run of packed values ends on a
// byte boundary. Sizing the sample up front spares a buffer that grows (and copies) as it fills.
class FGeometryCacheSampleWriter
{
public:
	// Appends Size bytes to Bytes for the writes that follow; Finish checks that they filled them.
	FGeometryCacheSampleWriter(TArray<uint8>& Bytes, int64 Size)
	{
		checkf(Size >= 0 && int64(Bytes.Num()) + Size <= int64(std::numeric_limits<int32>::max()),
			TEXT("A geometry cache sample of %lld bytes is too large"), (long long)Size);
		const int32 Offset = Bytes.Num();
		Bytes.AddUninitialized(int32(Size));
		Cursor = Bytes.GetData() + Offset;
		End = Cursor + Size;
	}

	template <typename T>
	void Write(const T& Value)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		Take(sizeof(T));
		std::memcpy(Cursor - sizeof(T), &Value, sizeof(T));
	}

	template <typename T>
	void WriteArray(const TArray<T>& Values)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		const size_t Size = size_t(Values.Num()) * sizeof(T);
		Take(Size);
		if (Size > 0)
		{
			std::memcpy(Cursor - Size, Values.GetData(), Size);
		}
	}

	// Packed bits gather in a 64-bit accumulator and leave it 32 bits at a time. NumBits is 1 to 32.
	FORCEINLINE void WriteBits(uint32 Value, int32 NumBits)
	{
		const uint64 Mask = (uint64(1) << NumBits) - 1u;
		Accumulator |= (uint64(Value) & Mask) << AccumulatedBits;
		AccumulatedBits += NumBits;
		if (AccumulatedBits >= 32)
		{
			const uint32 Word = uint32(Accumulator);
			Take(sizeof(Word));
			std::memcpy(Cursor - sizeof(Word), &Word, sizeof(Word));
			Accumulator >>= 32;
			AccumulatedBits -= 32;
		}
	}

	// Ends a run of packed bits: the last partial bytes are written, padded with zeros.
	void FlushBits()
	{
		while (AccumulatedBits > 0)
		{
			Take(1);
			Cursor[-1] = uint8(Accumulator);
			Accumulator >>= 8;
			AccumulatedBits -= 8;
		}
		Accumulator = 0;
		AccumulatedBits = 0;
	}

	// Checks that the sample came out exactly as large as it was sized.
	void Finish()
	{
		FlushBits();
		checkf(Cursor == End, TEXT("A geometry cache sample came out %lld bytes short of its size"),
			(long long)(End - Cursor));
	}

private:
	FORCEINLINE void Take(size_t Size)
	{
		checkf(size_t(End - Cursor) >= Size, TEXT("A geometry cache sample came out larger than its size"));
		Cursor += Size;
	}

	uint8* Cursor = nullptr;
	uint8* End = nullptr;
	uint64 Accumulator = 0;
	int32 AccumulatedBits = 0;
};

// Reads what FGeometryCacheSampleWriter wrote. Reading past the end fails: every read after that
// gives zero and IsValid is false.
class FGeometryCacheSampleReader
{
public:
	explicit FGeometryCacheSampleReader(TArrayView<const uint8> InBytes)
		: Bytes(InBytes)
	{
	}

	template <typename T>
	T Read()
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		T Value{};
		if (!Take(sizeof(T)))
		{
			return Value;
		}
		std::memcpy(&Value, Bytes.GetData() + Offset - sizeof(T), sizeof(T));
		return Value;
	}

	template <typename T>
	bool ReadArray(int32 Count, TArray<T>& OutValues)
	{
		static_assert(std::is_trivially_copyable_v<T>);
		FlushBits();
		OutValues.Reset();
		const uint64 Size = static_cast<uint64>(Count) * sizeof(T);
		if (!Take(Size))
		{
			return false;
		}
		OutValues.SetNumUninitialized(Count);
		if (Size > 0)
		{
			std::memcpy(OutValues.GetData(), Bytes.GetData() + Offset - Size, Size);
		}
		return true;
	}

	// NumBits is 1 to 32. Whole bytes enter a 64-bit accumulator as the bits are asked for.
	FORCEINLINE uint32 ReadBits(int32 NumBits)
	{
		while (AccumulatedBits < NumBits)
		{
			if (!Take(1))
			{
				return 0;
			}
			Accumulator |= uint64(Bytes[Offset - 1]) << AccumulatedBits;
			AccumulatedBits += 8;
		}
		const uint32 Value = uint32(Accumulator & ((uint64(1) << NumBits) - 1u));
		Accumulator >>= NumBits;
		AccumulatedBits -= NumBits;
		return Value;
	}

	// Ends a run of packed bits: what is left of its last byte is padding.
	void FlushBits()
	{
		Accumulator = 0;
		AccumulatedBits = 0;
	}

	// Whether Size more bytes are left.
	bool Fits(uint64 Size) const { return static_cast<uint64>(Bytes.Num() - Offset) >= Size; }
	bool IsValid() const { return bValid; }
	bool IsAtEnd() const { return Offset == Bytes.Num(); }

private:
	bool Take(uint64 Size)
	{
		if (!bValid || !Fits(Size))
		{
			bValid = false;
			return false;
		}
		Offset += int32(Size);
		return true;
	}

	TArrayView<const uint8> Bytes;
	int32 Offset = 0;
	uint64 Accumulator = 0;
	int32 AccumulatedBits = 0;
	bool bValid = true;
};
