#pragma once

// The middleware's API: initialisation, publishers and subscribers.
#include <ecal/ecal_defs.h>
#include <ecal/ecal_init.h>
#include <ecal/ecal_core.h>
#include <ecal/ecal_qos.h>
#include <ecal/ecal_tlayer.h>
#include <ecal/ecal_callback.h>
#include <ecal/ecal_publisher.h>
#include <ecal/ecal_subscriber.h>
