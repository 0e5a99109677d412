// One QApplication for the whole test run, made before the first test: widgets and fonts need it.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ApplicationQt : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char nom[] = "test_preview";
        static char* argv[] = {nom, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] const auto* const environnement = ::testing::AddGlobalTestEnvironment(new ApplicationQt);

} // namespace
