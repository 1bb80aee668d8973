#include "app_main.h"

#include "config/env_config.h"

int main(int argc, char** argv)
{
    // The brand is fixed before anything else runs: it goes out with every request.
    BrandConfig::initialize(QStringLiteral(MORVANE_BRAND));
    return morvaneMain(argc, argv);
}
