#include <gtest/gtest.h>

#include "json/JToken.h"

using namespace json;

TEST(DocumentModel, Smoke) {
    JToken t = JToken::Parse(R"({"a":1,"b":[true,null,"x"]})");
    EXPECT_EQ(t.ToString(), R"({"a":1,"b":[true,null,"x"]})");
}
