package com.kavrel.core;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/** Calls a private native of a binding class directly, for arguments the wrapper never passes. */
final class Natives {
    private Natives() {}

    static Object call(Class<?> owner, String name, Object... args) throws Throwable {
        for (Method m : owner.getDeclaredMethods()) {
            if (m.getName().equals(name) && m.getParameterCount() == args.length) {
                m.setAccessible(true);
                try {
                    return m.invoke(null, args);
                } catch (InvocationTargetException e) {
                    throw e.getCause();
                }
            }
        }
        throw new NoSuchMethodException(name);
    }
}
