// The leaderboard web view on Linux: WebKitGTK in a GTK window over the game, pumped from the
// game's loop. Main thread only.
#include "platform/desktop/DesktopWebview.h"

#include "engine/core/Log.h"
#include "engine/platform/Webview.h"
#include "platform/desktop/KeyValueFileStore.h"

#ifdef MAKO_HAVE_WEBKIT

#include <EGL/egl.h>
#include <SDL_syswm.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <vector>

namespace {

// A pump runs at most this many GTK iterations, so that a page that keeps GTK busy cannot hold
// the game's frame.
constexpr int kMaxIterationsPerPump = 200;
// The page's background before it draws: the leaderboard's dark green.
constexpr GdkRGBA kBackground{1.0 / 255.0, 47.0 / 255.0, 19.0 / 255.0, 1.0};
constexpr const char* kStyle =
    "window { background-color: rgb(1, 47, 19); }\n"
    "spinner { color: #ffffff; }\n";
constexpr int kSpinnerSize = 37;

// The script run for every message: the pieces of the message between its NUL bytes arrive as
// arguments p0, p1, ... (a script argument cannot hold a NUL) and are joined again in the page.
std::string messageScript(size_t pieces) {
    std::string list;
    for (size_t i = 0; i < pieces; ++i) {
        list += (i == 0 ? "p" : ",p") + std::to_string(i);
    }
    return "return evaluateMessage([" + list + "].join('\\u0000'));";
}

// The message's arguments: one UTF-8 string per piece between NUL bytes.
GVariant* messageArguments(const std::string& message, size_t& pieces) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    pieces = 0;
    size_t start = 0;
    for (;;) {
        size_t end = message.find('\0', start);
        std::string piece = message.substr(start, end == std::string::npos ? end : end - start);
        gchar* valid = g_utf8_make_valid(piece.c_str(), static_cast<gssize>(piece.size()));
        if (piece != valid) {
            Mako::printLog("[Webview] message is not valid UTF-8; bad bytes sent as U+FFFD");
        }
        std::string key = "p" + std::to_string(pieces++);
        g_variant_builder_add(&builder, "{sv}", key.c_str(), g_variant_new_take_string(valid));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return g_variant_builder_end(&builder);
}

void messageDelivered(GObject* view, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (error != nullptr) {
        Mako::printLog("[Webview] evaluateMessage failed: %s", error->message);
        g_error_free(error);
    }
    if (value != nullptr) {
        g_object_unref(value);
    }
}

// A web context whose pages keep their storage and cache in the "webview" folder of the player's
// data folder, where everything else the game keeps is, rather than in WebKit's default place
// under the program's name in the user's data and cache folders. With no data folder (no home
// folder known) its pages keep nothing.
WebKitWebContext* newPageContext() {
    const std::string folder = KeyValueFileStore::defaultFolder();
    WebKitWebsiteDataManager* data =
        folder.empty() ? webkit_website_data_manager_new_ephemeral()
                       : webkit_website_data_manager_new(
                             "base-data-directory", (folder + "/webview/data").c_str(),
                             "base-cache-directory", (folder + "/webview/cache").c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    return context;
}

// A load that stopped because another one replaced it (the page navigating on, or the view
// closing) is no failure of the page.
bool isInterruption(const GError* error) {
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR,
                           WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

}  // namespace

struct DesktopWebview::Impl {
    // The pages' context, made at the first open (a reference of ours).
    WebKitWebContext* context = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* bar = nullptr;
    GtkWidget* done = nullptr;
    GtkWidget* overlay = nullptr;
    GtkWidget* spinner = nullptr;
    // The page view of the open in progress (a reference of ours), and views closed since the
    // last safe point, freed outside GTK's callbacks.
    WebKitWebView* view = nullptr;
    std::vector<WebKitWebView*> retired;
    // The page to load once the window has appeared.
    std::string url;
    bool shown = false;
    bool appeared = false;
    // The main frame's current load has failed or been interrupted; its finish is no page load.
    bool loadFailed = false;
    WebviewPlacement placement;
    SDL_Window* gameWindow = nullptr;
    SDL_GLContext gameContext = nullptr;
    bool gameContextIsEgl = false;

    ~Impl() {
        if (view != nullptr) {
            retire();
        }
        freeRetired();
        if (window != nullptr) {
            gtk_widget_destroy(window);
        }
        if (context != nullptr) {
            g_object_unref(context);
        }
    }

    static bool startGtk() {
        static const bool started = [] {
            // Without it WebKit's first frame releases the EGL context the game draws with.
            setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
            return gtk_init_check(nullptr, nullptr) == TRUE;
        }();
        return started;
    }

    void makeWindow() {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, kStyle, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window),
                                                  GTK_STYLE_PROVIDER(css),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);

        GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        bar = gtk_header_bar_new();
        done = gtk_button_new_with_label("Done");
        gtk_header_bar_pack_end(GTK_HEADER_BAR(bar), done);
        overlay = gtk_overlay_new();
        spinner = gtk_spinner_new();
        gtk_widget_set_size_request(spinner, kSpinnerSize, kSpinnerSize);
        gtk_widget_set_halign(spinner, GTK_ALIGN_CENTER);
        gtk_widget_set_valign(spinner, GTK_ALIGN_CENTER);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), spinner);
        gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(column), overlay, TRUE, TRUE, 0);
        gtk_container_add(GTK_CONTAINER(window), column);
        gtk_widget_show(column);
        gtk_widget_show(overlay);
        gtk_widget_show(done);

        g_signal_connect(done, "clicked",
                         G_CALLBACK(+[](GtkButton*, gpointer) { Mako::Webview::close(); }),
                         nullptr);
        // The window's close button and Escape leave the page as its back link does, whatever
        // the page shows (even a page that failed to draw its own back link).
        g_signal_connect(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) {
                             Mako::Webview::back();
                             return TRUE;
                         }),
                         nullptr);
        g_signal_connect(window, "key-press-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer) -> gboolean {
                             if (key->keyval != GDK_KEY_Escape) {
                                 return FALSE;
                             }
                             Mako::Webview::back();
                             return TRUE;
                         }),
                         nullptr);
        g_signal_connect(window, "map-event", G_CALLBACK(onMapped), this);
    }

    void makeView() {
        if (context == nullptr) {
            context = newPageContext();
        }
        view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
        g_object_ref_sink(view);
        webkit_web_view_set_background_color(view, &kBackground);
        g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
        gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
        gtk_widget_show(GTK_WIDGET(view));
    }

    // Cuts the page off from the game at once; the view itself is freed at the next safe point.
    void retire() {
        g_signal_handlers_disconnect_by_data(view, this);
        retired.push_back(view);
        view = nullptr;
    }

    void freeRetired() {
        for (WebKitWebView* old : retired) {
            gtk_widget_destroy(GTK_WIDGET(old));
            g_object_unref(old);
        }
        retired.clear();
    }

    void setSpinning(bool spinning) {
        gtk_widget_set_visible(spinner, spinning);
        if (spinning) {
            gtk_spinner_start(GTK_SPINNER(spinner));
        } else {
            gtk_spinner_stop(GTK_SPINNER(spinner));
        }
    }

    WebviewPlacement currentPlacement() const {
        if (gameWindow == nullptr) {
            return placement;
        }
        WebviewPlacement over;
        SDL_GetWindowPosition(gameWindow, &over.x, &over.y);
        SDL_GetWindowSize(gameWindow, &over.width, &over.height);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(gameWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
            over.parentWindow = info.info.x11.window;
        }
        return over;
    }

    void place() {
        WebviewPlacement where = currentPlacement();
        gtk_window_move(GTK_WINDOW(window), where.x, where.y);
        gtk_window_set_default_size(GTK_WINDOW(window), where.width, where.height);
        gtk_window_resize(GTK_WINDOW(window), where.width, where.height);
        gtk_widget_realize(window);
        GdkDisplay* display = gtk_widget_get_display(window);
        if (where.parentWindow != 0 && GDK_IS_X11_DISPLAY(display)) {
            GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, where.parentWindow);
            if (parent != nullptr) {
                gdk_window_set_transient_for(gtk_widget_get_window(window), parent);
                g_object_unref(parent);
            }
        }
    }

    void restoreGameContext() {
        if (!gameContextIsEgl || eglGetCurrentContext() == gameContext) {
            return;
        }
        // SDL still believes the context current and would skip a plain make-current.
        SDL_GL_MakeCurrent(gameWindow, nullptr);
        if (SDL_GL_MakeCurrent(gameWindow, gameContext) != 0) {
            Mako::printLog("[Webview] the game's GL context could not be made current: %s",
                           SDL_GetError());
        }
    }

    static gboolean onMapped(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (!self->shown || self->appeared) {
            return FALSE;
        }
        self->appeared = true;
        Mako::Webview::viewDidAppear();
        // The listener may have closed the view already.
        if (self->shown && self->view != nullptr) {
            webkit_web_view_load_uri(self->view, self->url.c_str());
        }
        return FALSE;
    }

    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            return FALSE;
        }
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        Mako::PageNavigation navigation;
        navigation.url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // The page is the main frame's: WebKit does not say which frame a navigation comes from,
        // so links in frames the leaderboard page embeds count as the page's own.
        const gchar* page = webkit_web_view_get_uri(view);
        navigation.pageUrl = page != nullptr ? page : "";
        // WebKit counts a script's click() inside the player's gesture (or inside our own
        // evaluateMessage call) as a gesture too, but only the player's own click or key press
        // carries a mouse button: synthetic clicks and dispatched events report none.
        navigation.playerActivated = webkit_navigation_action_get_navigation_type(action) ==
                                         WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
                                     webkit_navigation_action_is_user_gesture(action) &&
                                     webkit_navigation_action_get_mouse_button(action) != 0;
        // The decision is kept alive across the call: the listener may close the view.
        g_object_ref(decision);
        Mako::NavigationDecision verdict = Mako::Webview::decideNavigation(navigation);
        if (verdict == Mako::NavigationDecision::Refuse) {
            webkit_policy_decision_ignore(decision);
        }
        g_object_unref(decision);
        return verdict == Mako::NavigationDecision::Refuse;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            self->loadFailed = false;
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            // The address after the server's redirects, which is where the page comes from.
            const gchar* uri = webkit_web_view_get_uri(view);
            Mako::Webview::pageDidCommit(uri != nullptr ? uri : "");
        } else if (event == WEBKIT_LOAD_FINISHED && !self->loadFailed) {
            self->setSpinning(false);
            Mako::Webview::pageDidLoad();
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer data) {
        auto* self = static_cast<Impl*>(data);
        self->loadFailed = true;
        if (isInterruption(error)) {
            return FALSE;
        }
        Mako::printLog("[Webview] %s: %s", uri, error->message);
        Mako::Webview::pageDidFail(error->message);
        return TRUE;
    }
};

DesktopWebview::DesktopWebview() : impl_(std::make_unique<Impl>()) {}

DesktopWebview::~DesktopWebview() = default;

bool DesktopWebview::available() {
    return true;
}

void DesktopWebview::setPlacement(const WebviewPlacement& placement) {
    impl_->placement = placement;
    if (impl_->shown) {
        impl_->place();
    }
}

void DesktopWebview::attachGameWindow(SDL_Window* window, SDL_GLContext context) {
    impl_->gameWindow = window;
    impl_->gameContext = context;
    // The context is restored only when it is an EGL one (as the shell makes it) that is
    // current now; any other kind is left alone.
    impl_->gameContextIsEgl =
        window != nullptr && context != nullptr && eglGetCurrentContext() == context;
}

void DesktopWebview::pump() {
    if (impl_->window == nullptr) {
        return;
    }
    for (int i = 0; i < kMaxIterationsPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    impl_->freeRetired();
    impl_->restoreGameContext();
}

bool DesktopWebview::isShown() const {
    return impl_->shown;
}

bool DesktopWebview::open(const std::string& url, bool showNavigationBar) {
    if (impl_->shown) {
        return false;
    }
    if (!Impl::startGtk()) {
        Mako::printLog("[Webview] no display for the web view");
        return false;
    }
    if (impl_->window == nullptr) {
        impl_->makeWindow();
    }
    impl_->freeRetired();
    impl_->makeView();
    impl_->url = url;
    impl_->appeared = false;
    impl_->loadFailed = false;
    impl_->shown = true;
    gtk_widget_set_visible(impl_->bar, showNavigationBar);
    impl_->setSpinning(true);
    impl_->place();
    gtk_window_present(GTK_WINDOW(impl_->window));
    return true;
}

void DesktopWebview::sendMessage(const std::string& message) {
    if (impl_->view == nullptr) {
        return;
    }
    size_t pieces = 0;
    GVariant* arguments = messageArguments(message, pieces);
    std::string script = messageScript(pieces);
    webkit_web_view_call_async_javascript_function(impl_->view, script.c_str(), -1, arguments,
                                                   nullptr, nullptr, nullptr, messageDelivered,
                                                   nullptr);
}

void DesktopWebview::close() {
    if (!impl_->shown) {
        return;
    }
    impl_->shown = false;
    impl_->retire();
    impl_->setSpinning(false);
    gtk_widget_hide(impl_->window);
}

std::string DesktopWebview::pageTitle() const {
    const gchar* title = impl_->view != nullptr ? webkit_web_view_get_title(impl_->view) : nullptr;
    return title != nullptr ? title : "";
}

bool DesktopWebview::spinnerActive() const {
    if (impl_->spinner == nullptr || !gtk_widget_get_visible(impl_->spinner)) {
        return false;
    }
    gboolean active = FALSE;
    g_object_get(impl_->spinner, "active", &active, nullptr);
    return active == TRUE;
}

bool DesktopWebview::navigationBarShown() const {
    return impl_->bar != nullptr && gtk_widget_get_visible(impl_->bar);
}

void DesktopWebview::pressDone() {
    if (impl_->done != nullptr) {
        gtk_button_clicked(GTK_BUTTON(impl_->done));
    }
}

void DesktopWebview::pressEscape() {
    if (impl_->window == nullptr || gtk_widget_get_window(impl_->window) == nullptr) {
        return;
    }
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(impl_->window)));
    event->key.keyval = GDK_KEY_Escape;
    event->key.time = GDK_CURRENT_TIME;
    gtk_widget_event(impl_->window, event);
    gdk_event_free(event);
}

void DesktopWebview::evaluate(const std::string& script,
                              std::function<void(const std::string&)> done) {
    using Done = std::function<void(const std::string&)>;
    if (impl_->view == nullptr) {
        done("");
        return;
    }
    webkit_web_view_call_async_javascript_function(
        impl_->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        +[](GObject* view, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Done> callback(static_cast<Done*>(data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(view), result, &error);
            std::string text;
            if (error != nullptr) {
                g_error_free(error);
            } else if (value != nullptr && jsc_value_is_string(value)) {
                gchar* chars = jsc_value_to_string(value);
                text = chars;
                g_free(chars);
            }
            if (value != nullptr) {
                g_object_unref(value);
            }
            (*callback)(text);
        },
        new Done(std::move(done)));
}

#else  // no WebKitGTK in this build: the view never opens.

struct DesktopWebview::Impl {};

DesktopWebview::DesktopWebview() : impl_(std::make_unique<Impl>()) {}
DesktopWebview::~DesktopWebview() = default;
bool DesktopWebview::available() {
    return false;
}
void DesktopWebview::setPlacement(const WebviewPlacement&) {}
void DesktopWebview::attachGameWindow(SDL_Window*, SDL_GLContext) {}
void DesktopWebview::pump() {}
bool DesktopWebview::isShown() const {
    return false;
}
bool DesktopWebview::open(const std::string& url, bool) {
    Mako::printLog("[Webview] %s: this build has no web view", url.c_str());
    return false;
}
void DesktopWebview::sendMessage(const std::string&) {}
void DesktopWebview::close() {}
std::string DesktopWebview::pageTitle() const {
    return "";
}
bool DesktopWebview::spinnerActive() const {
    return false;
}
bool DesktopWebview::navigationBarShown() const {
    return false;
}
void DesktopWebview::pressDone() {}
void DesktopWebview::pressEscape() {}
void DesktopWebview::evaluate(const std::string&, std::function<void(const std::string&)> done) {
    done("");
}

#endif
