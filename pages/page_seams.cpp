#include "pages/page_seams.h"

PageSeams SystemPageSeams() { return PageSeams{}; }
