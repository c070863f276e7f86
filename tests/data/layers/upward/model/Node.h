#pragma once

#include "project/Doc.h"
