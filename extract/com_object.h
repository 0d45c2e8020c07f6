#pragma once

#include <windows.h>

// The reference count of the installer's COM-style objects. An object starts
// at 0 references and deletes itself when the last one is released; the
// count is atomic because the archive library may hold and drop references
// on its own threads. Derived must be final, so deleting it as Derived is
// whole.
template <class Derived, class... Interfaces>
class CMyUnknownImp : public Interfaces... {
public:
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&refCount_));
    }

    ULONG STDMETHODCALLTYPE Release() override {
        const LONG count = InterlockedDecrement(&refCount_);
        if (count == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(count);
    }

protected:
    CMyUnknownImp() = default;
    ~CMyUnknownImp() = default;

    // Hands out `face` for an answered interface id, with a reference.
    template <class Interface>
    HRESULT Answer(Interface* face, void** object) {
        *object = face;
        AddRef();
        return S_OK;
    }

private:
    volatile LONG refCount_ = 0;
};

// One counted reference to a COM-style object, released when the holder goes.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes a reference of its own on `object`.
    explicit ComPtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ~ComPtr() { Reset(); }

    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Drops the held reference; `other` then takes its place with a reference
    // of its own.
    void Assign(T* other) {
        if (other) other->AddRef();
        Reset();
        object_ = other;
    }

    // The slot for an out argument that receives an already counted reference.
    T** Receive() {
        Reset();
        return &object_;
    }

    void Reset() {
        T* object = object_;
        object_ = nullptr;
        if (object) object->Release();
    }

private:
    T* object_ = nullptr;
};
