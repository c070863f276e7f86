#pragma once

#include "model/Node.h"
