#pragma once

// A resource of zero bytes, which must never be written out.
#define IDR_TEST_EMPTY 140
