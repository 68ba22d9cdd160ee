#pragma once

#include <zmq.hpp>

#include <optional>
#include <string>

namespace ZevEcal
{
/**
 * Starts reporting Events of Watched on the in-process Address and returns the socket that
 * receives the reports. Throws zmq::error_t when either step fails.
 */
inline zmq::socket_t OpenSocketMonitor(
	zmq::context_t& Context, zmq::socket_t& Watched, const std::string& Address, int Events)
{
	if (::zmq_socket_monitor(Watched.handle(), Address.c_str(), Events) != 0)
	{
		throw zmq::error_t();
	}
	zmq::socket_t Monitor(Context, zmq::socket_type::pair);
	Monitor.set(zmq::sockopt::linger, 0);
	Monitor.connect(Address);
	return Monitor;
}

/** Stops Socket's monitor, then closes both; true when Socket was open. */
inline bool CloseMonitoredSocket(std::optional<zmq::socket_t>& Socket, std::optional<zmq::socket_t>& Monitor)
{
	if (Monitor)
	{
		::zmq_socket_monitor(Socket->handle(), nullptr, 0);
		Monitor->close();
		Monitor.reset();
	}
	if (!Socket)
	{
		return false;
	}
	Socket->close();
	Socket.reset();
	return true;
}
} // namespace ZevEcal
