/*
 * Gives a document's text typed readings by passing it on to ConvertHelper, along with the
 * caller's fallback. Nothing is cached: each call converts the text again, so keep the result of
 * an array that is read often.
 */
#pragma once

#include "foundation/convert_helper.h"

namespace tamwick {

// A text of a document, read as a value. An empty or malformed one gives the fallback, in an array for each element.
struct XmlValue {
    // The value has its own copy, so it stays usable after the document it came from is gone.
    std::string text;

    int32_t Int(int32_t fallback = 0) const { return ConvertHelper::StringToInt(text, fallback); }
    uint32_t UInt(uint32_t fallback = 0) const { return ConvertHelper::StringToUInt(text, fallback); }
    int64_t Int64(int64_t fallback = 0) const { return ConvertHelper::StringToInt64(text, fallback); }
    float Float(float fallback = 0) const { return ConvertHelper::StringToFloat(text, fallback); }
    double Double(double fallback = 0) const { return ConvertHelper::StringToDouble(text, fallback); }
    bool Bool(bool fallback = false) const { return ConvertHelper::StringToBool(text, fallback); }
    Vec3 Vector3(Vec3 fallback = Vec3(0)) const { return ConvertHelper::StringToVector3(text, fallback); }
    Quat Quaternion(Quat fallback = Quat(1, 0, 0, 0)) const {
        return ConvertHelper::StringToQuaternion(text, fallback);
    }
    std::string String(std::string_view fallback = {}) const { return ConvertHelper::StringToString(text, fallback); }

    // The fallback comes first, and a char converts to a number: IntArray(';') compiles, but means
    // a fallback of 59 and the separator ','. Write IntArray(0, ';') instead. With a fallback of
    // -1, "3,x,5" reads as 3, -1, 5.
    std::vector<int32_t> IntArray(int32_t fallback = 0, char separator = ',') const {
        return ConvertHelper::StringToIntArray(text, fallback, separator);
    }
    std::vector<uint32_t> UIntArray(uint32_t fallback = 0, char separator = ',') const {
        return ConvertHelper::StringToUIntArray(text, fallback, separator);
    }
    std::vector<int64_t> Int64Array(int64_t fallback = 0, char separator = ',') const {
        return ConvertHelper::StringToInt64Array(text, fallback, separator);
    }
    std::vector<float> FloatArray(float fallback = 0, char separator = ',') const {
        return ConvertHelper::StringToFloatArray(text, fallback, separator);
    }
    std::vector<double> DoubleArray(double fallback = 0, char separator = ',') const {
        return ConvertHelper::StringToDoubleArray(text, fallback, separator);
    }
    // A vector<bool> packs its elements into bits, so they cannot be bound to a bool& or pointed
    // to.
    std::vector<bool> BoolArray(bool fallback = false, char separator = ',') const {
        return ConvertHelper::StringToBoolArray(text, fallback, separator);
    }
    // Here the separator is the first argument, as there is no fallback.
    std::vector<std::string> StringArray(char separator = ',') const {
        return ConvertHelper::StringToStringArray(text, separator);
    }
};

}  // namespace tamwick
