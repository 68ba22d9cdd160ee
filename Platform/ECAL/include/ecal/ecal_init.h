/*
 * Bit flags naming the middleware's components for Initialize and Finalize, one bit each, so they
 * combine with |. Default is 0xB7 (1+2+4+16+32+128), which is every component except Monitoring
 * and RPC. All sets all eight bits.
 */
#pragma once

namespace eCAL
{
// Component flags for Initialize and Finalize.
namespace Init
{
static constexpr unsigned int Publisher = 0x01;
static constexpr unsigned int Subscriber = 0x02;
static constexpr unsigned int Service = 0x04;
static constexpr unsigned int Monitoring = 0x08;
static constexpr unsigned int Logging = 0x10;
static constexpr unsigned int TimeSync = 0x20;
static constexpr unsigned int RPC = 0x40;
static constexpr unsigned int ProcessReg = 0x80;

static constexpr unsigned int All = 0xFF;

static constexpr unsigned int Default = Publisher | Subscriber | Service | Logging | TimeSync | ProcessReg;
} // namespace Init
} // namespace eCAL
