#pragma once
// Every record type of the archives.

#include "company/records/ledger.h"
#include "company/records/vat.h"
#include "company/records/documents.h"
#include "company/records/warehouse.h"
#include "company/records/duedates.h"
#include "company/records/registry.h"
#include "company/records/globals.h"
