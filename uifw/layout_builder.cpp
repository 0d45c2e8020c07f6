/*
 * Turns a layout document, read from a resource file or from text, into a control tree.
 * LayoutBuilder walks the parsed elements recursively: Window attributes go to the manager, Font
 * elements fill its font table, Include elements load another file and build it at the same spot,
 * and any other element becomes a control that is configured from its attributes and then attached
 * to its parent or kept as the root. The builder owns the root until Build succeeds and hands it
 * to the caller; a failing step stops the walk, and the root is destroyed with the builder.
 */
#include "uifw/layout_builder.h"

#include "uifw/attribute_values.h"
#include "uifw/button.h"
#include "uifw/container.h"
#include "uifw/edit.h"
#include "uifw/label.h"
#include "uifw/markup_reader.h"
#include "uifw/option.h"
#include "uifw/progress.h"
#include "uifw/resource_source.h"
#include "uifw/rich_edit.h"
#include "uifw/tab_layout.h"
#include "uifw/window_manager.h"

#include <memory>
#include <vector>

namespace uifw {

namespace {

// Layouts include the font table; deeper chains are include loops.
constexpr int kDeepestInclude = 8;

// Tag names match exactly, case included; nullptr lets the callback try the tag.
std::unique_ptr<CControlUI> CreateBuiltInControl(const std::string& tag) {
    if (tag == "Control") return std::make_unique<CControlUI>();
    if (tag == "Container") return std::make_unique<CContainerUI>();
    if (tag == "VerticalLayout") return std::make_unique<CVerticalLayoutUI>();
    if (tag == "HorizontalLayout") return std::make_unique<CHorizontalLayoutUI>();
    if (tag == "TabLayout") return std::make_unique<CTabLayoutUI>();
    if (tag == "Label") return std::make_unique<CLabelUI>();
    if (tag == "Button") return std::make_unique<CButtonUI>();
    if (tag == "Option") return std::make_unique<COptionUI>();
    if (tag == "Edit") return std::make_unique<CEditUI>();
    if (tag == "RichEdit") return std::make_unique<CRichEditUI>();
    if (tag == "Progress") return std::make_unique<CProgressUI>();
    return nullptr;
}

// The parser's error text is dropped; callers only learn success or failure.
bool ReadLayoutText(const char* text, std::size_t length, MarkupElement& document) {
    std::string error;
    return ReadMarkup(text, length, document, error);
}

bool ReadLayoutFile(const std::string& fileName, MarkupElement& document) {
    std::vector<unsigned char> bytes;
    if (!ReadResourceFile(fileName, bytes)) return false;
    return ReadLayoutText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), document);
}

class LayoutBuilder {
public:
    LayoutBuilder(CWindowManagerUI* manager, ILayoutBuilderCallback* callback)
        : manager_(manager), callback_(callback) {}

    CControlUI* Build(const MarkupElement& document) {
        bool built = false;
        if (document.name == "Window") {
            if (manager_ != nullptr) {
                for (const MarkupAttribute& attribute : document.attributes) {
                    manager_->SetWindowAttribute(attribute.name, attribute.value);
                }
            }
            built = BuildChildren(document, nullptr, 0);
        } else {
            built = BuildElement(document, nullptr, 0);
        }
        // A successful walk that created no control, as when every top-level tag is unknown, still
        // yields nullptr because root_ stays empty.
        return built ? root_.release() : nullptr;
    }

private:
    bool BuildChildren(const MarkupElement& element, IContainerUI* parent, int depth) {
        for (const MarkupElement& child : element.children) {
            // The first failure stops the walk; siblings built before it stay attached.
            if (!BuildElement(child, parent, depth)) return false;
        }
        return true;
    }

    bool BuildElement(const MarkupElement& element, IContainerUI* parent, int depth) {
        if (element.name == "Include") return Include(element, parent, depth);
        if (element.name == "Font") {
            AddFont(element);
            return true;
        }
        // A nested Window, such as the root of an included file, contributes only its children;
        // its attributes do not reach the manager.
        if (element.name == "Window") return BuildChildren(element, parent, depth);
        return BuildControl(element, parent, depth);
    }

    bool Include(const MarkupElement& element, IContainerUI* parent, int depth) {
        const std::string* source = element.Attribute("source");
        MarkupElement document;
        // Depth counts include hops only, so a chain of eight includes loads and a ninth fails the
        // whole build, as do a missing source and an unreadable file.
        if (source == nullptr || depth >= kDeepestInclude || !ReadLayoutFile(*source, document)) {
            return false;
        }
        return BuildElement(document, parent, depth + 1);
    }

    void AddFont(const MarkupElement& element) {
        if (manager_ == nullptr) return;
        // Ids run on from the previous font: after id 5, a Font with no id gets 6. A repeated
        // attribute overrides the earlier one.
        int id = nextFontId_;
        FontStyle style;
        for (const MarkupAttribute& attribute : element.attributes) {
            const std::string& value = attribute.value;
            if (attribute.name == "id") ParseInt(value, id);
            if (attribute.name == "name") style.face = WideFromUtf8(value);
            if (attribute.name == "size") ParseInt(value, style.size);
            if (attribute.name == "bold") style.bold = ParseBool(value);
            if (attribute.name == "italic") style.italic = ParseBool(value);
            if (attribute.name == "underline") style.underline = ParseBool(value);
        }
        manager_->Fonts().Add(id, style);
        nextFontId_ = id + 1;
    }

    bool BuildControl(const MarkupElement& element, IContainerUI* parent, int depth) {
        std::unique_ptr<CControlUI> control = CreateBuiltInControl(element.name);
        // The callback is asked only for tags that are not built in, and the pointer it returns
        // becomes owned here.
        if (!control && callback_ != nullptr) {
            control.reset(callback_->CreateCustomControl(element.name.c_str()));
        }
        if (!control) return true;  // an unknown tag is left out with what it holds
        for (const MarkupAttribute& attribute : element.attributes) {
            // Attributes are applied before the control joins its parent.
            control->SetAttribute(attribute.name, attribute.value);
        }
        CControlUI* built = control.get();
        if (parent != nullptr) {
            // If Add refuses, the unique_ptr still owns the control and destroys it; only after
            // success is ownership released.
            if (!parent->Add(control.get())) return false;
            control.release();
        } else if (!root_) {
            root_ = std::move(control);
        } else {
            return true;  // one root per window: a second top-level control is left out
        }
        // Children are built only under controls that act as containers; a leaf control's child
        // elements are ignored.
        IContainerUI* container = built->AsContainer();
        return container == nullptr || BuildChildren(element, container, depth);
    }

    CWindowManagerUI* manager_;
    ILayoutBuilderCallback* callback_;
    std::unique_ptr<CControlUI> root_;
    int nextFontId_ = 0;
};

}  // namespace

CControlUI* BuildLayout(const std::string& fileName, CWindowManagerUI* manager,
                        ILayoutBuilderCallback* callback) {
    MarkupElement document;
    if (!ReadLayoutFile(fileName, document)) return nullptr;
    // A fresh builder per call, so font ids restart at 0 for every layout.
    return LayoutBuilder(manager, callback).Build(document);
}

CControlUI* BuildLayoutFromText(const char* text, std::size_t length, CWindowManagerUI* manager,
                                ILayoutBuilderCallback* callback) {
    MarkupElement document;
    if (!ReadLayoutText(text, length, document)) return nullptr;
    return LayoutBuilder(manager, callback).Build(document);
}

}  // namespace uifw
