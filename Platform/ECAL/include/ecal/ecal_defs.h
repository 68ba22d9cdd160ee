#pragma once

// Version of the middleware API this library provides.
#define ECAL_VERSION_MAJOR 5
#define ECAL_VERSION_MINOR 13
#define ECAL_VERSION_PATCH 0
#define ECAL_VERSION "v5.13.0"
#define ECAL_DATE "local transport over ZeroMQ"
