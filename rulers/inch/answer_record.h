#pragma once
// Moved to the practice library, which every instrument family shares.
#include "rulers/practice/answer_record.h"
