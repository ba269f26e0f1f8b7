/*
 * Tests that ModuleLibrary hands out typed entry points of a loaded shared object through Find. A
 * missing module reports an error text, finds nothing and stays unloaded after a move.
 */
#include <gtest/gtest.h>

#include "platform/ModuleLibrary.h"

TEST(ModuleLibrary, FindsEntryPointsOfALoadedModule) {
    const ModuleLibrary math("libm.so.6");
    ASSERT_TRUE(math.Loaded()) << math.Error();
    auto* cosine = math.Find<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.Find<void()>("no_such_entry_point"), nullptr);
}

TEST(ModuleLibrary, AMissingModuleIsNotLoaded) {
    ModuleLibrary missing("/nonexistent/libxToMp2.so");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_FALSE(missing.Error().empty());
    EXPECT_EQ(missing.Find<int(const char*)>("GetFileTimeLength"), nullptr);
    ModuleLibrary moved(std::move(missing));
    EXPECT_FALSE(moved.Loaded());
}
