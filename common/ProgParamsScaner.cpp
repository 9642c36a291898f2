#include "ProgParamsScaner.h"

#include "SysUtils.h"

bool HasParam(const std::string& sw)
{
    for (int i = 1; i <= ParamCount(); ++i)
        if (ParamStr(i) == sw) return true;
    return false;
}
