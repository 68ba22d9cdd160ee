#pragma once

namespace eCAL
{
namespace TLayer
{
enum eTransportLayer
{
	tlayer_none = 0,
	tlayer_udp_mc = 1,
	tlayer_shm = 4,
	tlayer_tcp = 5,
	tlayer_inproc = 42,
	tlayer_all = 255,
};

enum eSendMode
{
	smode_none = -1, // the configured default
	smode_off = 0,
	smode_on = 1,
	smode_auto = 2,
};
} // namespace TLayer
} // namespace eCAL
