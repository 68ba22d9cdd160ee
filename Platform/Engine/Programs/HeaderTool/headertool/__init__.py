"""Reflection generator of the engine stand-in.

Reads the UCLASS, USTRUCT, UENUM and UPROPERTY declarations of a module's
headers and writes each header's .generated.h and .gen.cpp.
"""
