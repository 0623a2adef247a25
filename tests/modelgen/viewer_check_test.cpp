// The viewer loads only .3ds files its structural check accepts.
#include "tests/modelgen/generated_set.h"

#include "assets/check_3ds.h"

#include <gtest/gtest.h>

using namespace modelgen_test;

TEST(ModelgenViewerCheck, AcceptsEveryGeneratedModel)
{
    for (const std::string& name : model_file_names()) {
        const Check3dsResult result = check3dsFile((generated_folder() / name).string().c_str());
        EXPECT_TRUE(result.ok) << name << ": " << result.reason;
    }
}
