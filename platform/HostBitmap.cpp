// Host stand-in for the Android bitmap calls. A bitmap is any Java object with the fields
//   int width, height, format; java.nio.ByteBuffer pixels (direct); int lockCount
// (the tests' com.kavrel.testing.HostBitmap). Rows are packed, as Android packs them.
#include <android/bitmap.h>

namespace {

int bytesPerPixel(int32_t format) {
  switch (format) {
    case ANDROID_BITMAP_FORMAT_RGBA_8888: return 4;
    case ANDROID_BITMAP_FORMAT_RGB_565:
    case ANDROID_BITMAP_FORMAT_RGBA_4444: return 2;
    case ANDROID_BITMAP_FORMAT_A_8: return 1;
    default: return 0;
  }
}

// The object's int field of that name; null (with the lookup error cleared) when it has none.
jfieldID intField(JNIEnv* env, jobject obj, const char* name) {
  jclass cls = env->GetObjectClass(obj);
  jfieldID id = env->GetFieldID(cls, name, "I");
  env->DeleteLocalRef(cls);
  if (!id) env->ExceptionClear();
  return id;
}

bool readInt(JNIEnv* env, jobject obj, const char* name, jint& value) {
  const jfieldID id = intField(env, obj, name);
  if (id) value = env->GetIntField(obj, id);
  return id != nullptr;
}

bool writeInt(JNIEnv* env, jobject obj, const char* name, jint value) {
  const jfieldID id = intField(env, obj, name);
  if (id) env->SetIntField(obj, id, value);
  return id != nullptr;
}

}  // namespace

extern "C" int AndroidBitmap_getInfo(JNIEnv* env, jobject jbitmap, AndroidBitmapInfo* info) {
  if (!env || !jbitmap || !info) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  jint width = 0, height = 0, format = 0;
  if (!readInt(env, jbitmap, "width", width) || !readInt(env, jbitmap, "height", height) ||
      !readInt(env, jbitmap, "format", format) || width < 0 || height < 0)
    return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  info->width = static_cast<uint32_t>(width);
  info->height = static_cast<uint32_t>(height);
  info->format = format;
  info->stride = static_cast<uint32_t>(width) * static_cast<uint32_t>(bytesPerPixel(format));
  info->flags = 0;
  return ANDROID_BITMAP_RESULT_SUCCESS;
}

extern "C" int AndroidBitmap_lockPixels(JNIEnv* env, jobject jbitmap, void** addrPtr) {
  AndroidBitmapInfo info;
  if (AndroidBitmap_getInfo(env, jbitmap, &info) != ANDROID_BITMAP_RESULT_SUCCESS)
    return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  jclass cls = env->GetObjectClass(jbitmap);
  jfieldID id = env->GetFieldID(cls, "pixels", "Ljava/nio/ByteBuffer;");
  env->DeleteLocalRef(cls);
  if (!id) {
    env->ExceptionClear();
    return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  }
  jobject buffer = env->GetObjectField(jbitmap, id);
  if (!buffer) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  void* address = env->GetDirectBufferAddress(buffer);
  jlong capacity = env->GetDirectBufferCapacity(buffer);
  env->DeleteLocalRef(buffer);
  // A buffer smaller than the rows it claims would let the caller write past its end.
  if (!address || capacity < static_cast<jlong>(info.stride) * info.height) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  jint locks = 0;
  if (!readInt(env, jbitmap, "lockCount", locks) || !writeInt(env, jbitmap, "lockCount", locks + 1))
    return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  if (addrPtr) *addrPtr = address;
  return ANDROID_BITMAP_RESULT_SUCCESS;
}

extern "C" int AndroidBitmap_unlockPixels(JNIEnv* env, jobject jbitmap) {
  if (!env || !jbitmap) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  jint locks = 0;
  if (!readInt(env, jbitmap, "lockCount", locks) || locks <= 0) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
  writeInt(env, jbitmap, "lockCount", locks - 1);
  return ANDROID_BITMAP_RESULT_SUCCESS;
}
