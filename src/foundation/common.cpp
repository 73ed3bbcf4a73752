#include "foundation/common.h"

#include "engine/platform/platform.h"
#include "foundation/string_helper.h"

namespace tamwick {

Vec3 Common::CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const Vec3 linear = p2 - p0;
    const Vec3 square = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vec3 cubic = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return p1 + 0.5f * (linear * t + square * (t * t) + cubic * (t * t * t));
}

const std::string& Common::GetIMEICode() {
    static std::string IMEICode;
    if (IMEICode.empty()) {
        std::array<uint8_t, 40> twentyCharacters{};
        StringEx::ToUnicodeByte(Platform::DeviceId(), twentyCharacters);
        IMEICode = StringEx::FromUnicodeByte(twentyCharacters);
    }
    return IMEICode;
}

std::string Common::GetMD5Hash(ByteView bytes) { return ToHex(Md5(bytes)); }

std::string MD5Create::GetMD5Hash(std::string_view text) { return Common::GetMD5Hash(AsBytes(text)); }

bool MD5Create::VerifyMD5Hash(std::string_view text, std::string_view hash) {
    return GetMD5Hash(text) == AsciiLower(hash);
}

}  // namespace tamwick
