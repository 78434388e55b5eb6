/*
 * Wraps one pthread key as a slot with a separate value for each thread. The pointer and integer
 * forms share that storage, so setting one replaces the other. Without a key, reads give null or 0
 * and writes do nothing.
 */
#include "ox/thread.h"

#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

TOxTLS::TOxTLS() : mKey(), mValid(false)
{
    // With no destructor registered, whatever a slot points to is not freed at thread exit.
    const int result = pthread_key_create(&mKey, nullptr);
    if (result != 0)
    {
        oxWriteDbg(str::getFormatted("ERROR: TOxTLS failed pthread_key_create.  error code = %d", result));
        return;
    }
    mValid = true;
}

TOxTLS::~TOxTLS()
{
    if (!mValid)
        return;
    const int result = pthread_key_delete(mKey);
    if (result != 0)
    {
        oxWriteDbg(str::getFormatted("ERROR: TOxTLS failed pthread_key_delete.  error code = %d", result));
    }
}

void* TOxTLS::GetPointer() const
{
    return mValid ? pthread_getspecific(mKey) : nullptr;
}

void TOxTLS::SetPointer(void* pointer)
{
    if (mValid)
        pthread_setspecific(mKey, pointer);
}

int32_t TOxTLS::GetValue() const
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(GetPointer()));
}

void TOxTLS::SetValue(int32_t value)
{
    SetPointer(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

} // namespace VT51
