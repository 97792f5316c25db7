/*
 * Holds the one shared instance of the words, built on first use.
 */
#include "prg/system/env/sysFeatureWords.h"

sysFeatureWords& sysEnvFeatureWords()
{
    static sysFeatureWords words;
    return words;
}
