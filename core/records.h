#pragma once
// Every record type of the archives.

#include "core/records/ledger.h"
#include "core/records/vat.h"
#include "core/records/documents.h"
#include "core/records/warehouse.h"
#include "core/records/duedates.h"
#include "core/records/registry.h"
#include "core/records/globals.h"
